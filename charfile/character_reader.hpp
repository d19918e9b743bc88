// Reading a character file into memory and checking it, without touching the
// character in the main window: a file that cannot be opened loses nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace zv::charfile {

// One list entry as the file has it; the number (a count or a level) is read
// leniently when the entry is restored.
struct FileEntry {
    std::string name;
    std::string number;
};

// The values of a character file that opening restores, as texts exactly as
// the file holds them (an absent attribute reads as the empty text).
struct CharacterFile {
    std::string creationDate, modificationDate;
    std::string name, nobleTitle;
    std::array<std::string, 6> digits;  // str, dex, end, int, edu, soc
    std::string age;
    std::string collegeGrad, collegeHonors;
    std::string cash;
    std::string homeUWP;
    std::string branch, terms, officer, rank, rankNumber;
    std::vector<FileEntry> assignments, skills, possessions;
    std::string logText;
    // "Yes" when the dice were rolled at the table; absent from other files.
    std::string diceAtTable;
};

// Reads the file at `path` (at most kMaxFileBytes) and checks it: well-formed
// XML without a document type declaration, schema "1", and an element at every
// position that opening relies on.
Result<CharacterFile> readCharacterFile(const std::string& path);

// The same checks on bytes already in memory; `path` names the file in
// messages.
Result<CharacterFile> parseCharacterFile(std::string_view bytes, const std::string& path);

// Entry point for a fuzzer: the bytes through every check of the reader.
int fuzzReadBytes(const std::uint8_t* data, std::size_t size);

}  // namespace zv::charfile
