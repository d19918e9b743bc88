// The character now in the main window, read once from the store, the header
// and the log the way the character file writer reads it, for the text block
// and the JSON export.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::share {

struct ListEntry {
    std::string name;
    int number = 0;  // a skill's level, or how many of a benefit or assignment
};

struct SharedCharacter {
    std::string name;
    std::string nobleTitle;
    // Strength, Dexterity, Endurance, Intelligence, Education, Social, as
    // stored (0 to 15).
    std::array<int, 6> characteristics{};
    std::string age;  // as the header shows it
    bool college = false;
    bool honors = false;
    int cash = 0;
    bool vasMember = false;
    int homeTL = 0;  // 7 to 15; 0 when none is chosen
    std::string office;
    std::string terms;  // as the header shows it
    bool officer = false;
    std::string rank;
    int rankNumber = 0;
    std::vector<ListEntry> assignments;  // store order
    std::vector<ListEntry> skills;
    std::vector<ListEntry> possessions;
    std::vector<std::string> log;  // one entry per line, without line breaks
    bool deceased = false;         // the log tells of the character's death
    bool diceAtTable = false;      // its dice were rolled at the table
};

// Every text is valid UTF-8 without control characters; the one-line fields
// (name, title, age, office, terms, rank, list names) have their tabs and
// line breaks turned into blanks.
SharedCharacter gatherCharacter(store::Session& session);

// The log line that ends a career in death.
inline constexpr const char* kDeathLine = "Character suffered death";

}  // namespace zv::share
