// Writing the character now in the store, the header and the log as the text
// of a character file.
#pragma once

#include <string>

namespace zv::charfile {

struct FileText {
    bool ok = false;
    std::string message;  // why there is no text, when !ok
    std::string text;
};

// The whole file, with `date` as both its creation and modification date.
// Every value is cleaned of what XML cannot hold. A log that would push the
// file over kMaxFileBytes loses its oldest lines; a character too large even
// without its log, or with more than kMaxListEntries in a list, is refused.
FileText characterFileText(const std::string& date);

}  // namespace zv::charfile
