// Which files the batch generator writes for each character (--format), and
// writing them while the character is in the store.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/result.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::batch {

struct OutputFormats {
    bool vcr3 = true;   // the character file
    bool json = false;  // the JSON document
    bool txt = false;   // the text block
    bool operator==(const OutputFormats&) const = default;
};

// "vcr3,json,txt" or any of its parts, in any order, each at most once.
// Anything else is refused with the message for the user.
Result<OutputFormats> parseFormats(const std::string& text);

// Puts `bytes` into the file `path`; on failure the message names the file.
using FileWriter = std::function<Status(const std::string& path, const std::string& bytes)>;

// Writes the asked-for files as `stem` plus ".vcr3", ".json" and ".txt", the
// first two dated `date`, each through `write`. Stops at the first failure,
// whose message names the file.
Status writeFormats(store::Session& session, const std::string& stem, const OutputFormats& formats,
                    const std::string& date, const FileWriter& write);

}  // namespace zv::batch
