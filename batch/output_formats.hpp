// Which files the batch generator writes for each character (--format), and
// writing them while the character is in the store.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zv::batch {

struct OutputFormats {
    bool vcr3 = true;   // the character file
    bool json = false;  // the JSON document
    bool txt = false;   // the text block
    bool operator==(const OutputFormats&) const = default;
};

// "vcr3,json,txt" or any of its parts, in any order, each at most once.
// nullopt with `error` set for anything else.
std::optional<OutputFormats> parseFormats(const std::string& text, std::string& error);

// Puts `bytes` into the file `path`; the empty text on success, else the
// message naming the file.
using FileWriter = std::function<std::string(const std::string& path, const std::string& bytes)>;

// Writes the asked-for files as `stem` plus ".vcr3", ".json" and ".txt", the
// first two dated `date`, each through `write`. Returns the message of the
// first failure, naming the file, or the empty text when every file was
// written.
std::string writeFormats(const std::string& stem, const OutputFormats& formats, const std::string& date,
                         const FileWriter& write);

}  // namespace zv::batch
