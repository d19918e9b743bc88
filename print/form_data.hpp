// Every text the record form shows, gathered from the main window's header,
// the character store and the last opened file's creation date.
#pragma once

#include <string>
#include <vector>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::print {

// The boxes whose contents depend on the character, as printed. An empty
// text leaves its box empty. The fixed values ("No", "Zelvars") are the
// layout's own.
struct FormData {
    std::string date;                      // 1
    std::string name;                      // 2
    std::string nobleTitle;                // 3
    std::string upp;                       // 4: the six digits joined
    std::string age;                       // 5
    std::string homeTL;                    // 6
    std::string rank;                      // 7
    std::string college;                   // 9: "Yes" or "No"
    std::string honors;                    // 10: "Yes" or "No"
    std::string office;                    // 13: the short name
    std::string terms;                     // 14
    std::string cash;                      // 20: "Cr..." or empty
    std::vector<std::string> assignments;  // 17, sorted
    std::vector<std::string> skills;       // 19, sorted
    std::vector<std::string> benefits;     // 21, sorted
};

// Reads the character now in the main window. `today` is the current date as
// the platform's short date text, used when no file's creation date is kept.
FormData collectFormData(store::Session& session, const std::string& today);

}  // namespace zv::print
