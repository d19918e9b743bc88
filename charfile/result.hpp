// What saving or opening a character file reports back to the window.
#pragma once

#include <string>

namespace zv::charfile {

struct Result {
    bool ok = false;
    std::string message;  // for the user, naming the file and the reason, when !ok
};

}  // namespace zv::charfile
