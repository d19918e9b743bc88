// Characters for the sharing tests, each put into the store, the header and
// the log the way a career or an opened file leaves them.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "core/plain_ports.hpp"
#include "store/store_keys.hpp"

namespace zv::test::share {

using Entries = std::vector<std::pair<std::string, int>>;

// One character as the sharing tests put it in place through `makeCharacter`, together with the
// text expected of it.
struct CharacterCase {
    const char* what;
    std::string name, title;
    // In the order strength, dexterity, endurance, intelligence, education, social. The text block
    // writes each as one digit, so {2, 7, 4, 13, 15, 13} shows as "274DFD".
    std::array<int, 6> characteristics;
    // Kept as the header's text. `makeCharacter` stores an empty age or terms as 0, and the JSON
    // test expects null terms for the empty case.
    std::string age, terms, office, rank;
    // Saved under the administrator flag, which decides the rank column and the school rerolls.
    bool officer = false;
    // The stored rank position, separate from the `rank` title text.
    int rankNumber = 0;
    bool college = false, honors = false;
    int cash = 0;
    // A row of the home tech level menu, turned into a level by `homeTechLevelAtRow`.
    int homeTLIndex = 0;
    Entries skills, benefits, assignments;  // in the order gained
    std::string log;
    // The UPP is the six characters after the first four-space gap, and "deceased" marks a dead
    // character; the JSON test reads both from here.
    std::string textBlock;  // what Copy Character as Text gives
};

// The function-local static is built once and shared, so references into it stay valid for the
// whole run.
inline const std::vector<CharacterCase>& characterCases() {
    static const std::vector<CharacterCase> cases = {
        {"finished career",
         "Ilsa Varn",
         "Starthane",
         {2, 7, 4, 13, 15, 13},
         "50",
         "7",
         "Operations",
         "Provost",
         true,
         7,
         true,
         false,
         150000,
         3,
         {{"Gauss Rifle", 1},
          {"Administration", 5},
          {"Gambling", 1},
          {"Astrogation", 3},
          {"Bribery", 1},
          {"Engineering", 1},
          {"Demolitions", 1}},
         {{"Needle Pistol", 1}, {"Low Passage", 1}},
         {{"Contact School", 1}, {"Administrator School", 1}},
         "Age=18\nTerm 1 Assignment 1\nAssigned to Base\nMustered out due to age\n",
         "Ilsa Varn, Starthane    274DFD    Age 50    7 terms    Provost (Operations)\n"
         "Administration-5, Astrogation-3, Bribery-1, Demolitions-1, Engineering-1, Gambling-1, Gauss Rifle-1\n"
         "Cr150000; Low Passage, Needle Pistol; Administrator School-1, Contact School-1\n"},
        {"died in the second term",
         "Tam Holby",
         "",
         {7, 8, 8, 9, 10, 6},
         "22",
         "1",
         "Survey",
         "",
         false,
         0,
         false,
         false,
         0,
         8,
         {{"pilot", 1}, {"Vacc Suit", 2}},
         {},
         {},
         "Age=18\nTerm 1 Assignment 1\nCharacter suffered death\nPress Roll to start over\n",
         "Tam Holby    7889A6    Age 22    1 term    Survey    deceased\n"
         "pilot-1, Vacc Suit-2\n"
         "Cr0; none; none\n"},
        {"rolled, no skills yet",
         "",
         "",
         {7, 7, 7, 7, 7, 7},
         "18",
         "",
         "",
         "",
         false,
         0,
         false,
         false,
         0,
         0,
         {},
         {},
         {},
         "Age=18\n",
         "Unnamed    777777    Age 18\n"
         "none\n"
         "Cr0; none; none\n"},
        {"name with quotes, non-ASCII letters and a benefit held twice",
         "Ad\xC3\xA8le \"Ink\" Quill & <Co>",
         "Holdwardess",
         {10, 11, 12, 9, 15, 11},
         "34",
         "4",
         "Administration",
         "Chief Clerk",
         true,
         4,
         true,
         true,
         25000,
         8,
         {{"Computer", 2}},
         {{"Low Passage", 2}, {"Vantrels' Aid", 1}},
         {{"Ship School", 2}},
         "Age=18\nNote: \"quoted\" \\ back\\slash \xC3\xA9t\xC3\xA9\n",
         "Ad\xC3\xA8le \"Ink\" Quill & <Co>, Holdwardess    ABC9FB    Age 34    4 terms    Chief Clerk "
         "(Administration)\n"
         "Computer-2\n"
         "Cr25000; Low Passage x2, Vantrels' Aid; Ship School-2\n"},
        {"line breaks and stray bytes in the texts",
         "Bo\tVask\nthe Second\xFF",
         "",
         {1, 2, 3, 4, 5, 6},
         "26",
         "2",
         "Exploration",
         "",
         false,
         0,
         false,
         false,
         10,
         1,
         {{"Zero-G Combat", 1}},
         {},
         {},
         "Age=18\r\nbad \x01 byte \xFE\n",
         "Bo Vask the Second\xEF\xBF\xBD    123456    Age 26    2 terms    Exploration\n"
         "Zero-G Combat-1\n"
         "Cr10; none; none\n"},
    };
    // Five cases: a full career, a death, a bare roll, awkward but valid text, and text with
    // control characters and invalid UTF-8.
    return cases;
}

// Makes `c` the character now in the store, the header and the log.
inline void makeCharacter(store::Session& session, const CharacterCase& c) {
    using namespace Module1;
    // These keys follow the order of `characteristics`, so index i of one belongs to index i of
    // the other.
    const char* keys[6] = {store::key::kStrength,     store::key::kDexterity, store::key::kEndurance,
                           store::key::kIntelligence, store::key::kEducation, store::key::kSocial};
    for (int i = 0; i < 6; ++i) SaveInt(session, keys[i], c.characteristics[static_cast<size_t>(i)]);
    // `std::stoi` would throw on an empty string, so empty texts are saved as 0.
    SaveInt(session, store::key::kAge, c.age.empty() ? 0 : std::stoi(c.age));
    SaveInt(session, store::key::kTerm, c.terms.empty() ? 0 : std::stoi(c.terms));
    SaveInt(session, store::key::kCash, c.cash);
    SaveInt(session, store::key::kRank, c.rankNumber);
    // The officer flag goes into the administrator key; there is no separate officer key.
    SaveBool(session, store::key::kAdministrator, c.officer);
    SaveBool(session, store::key::kCollege, c.college);
    SaveBool(session, store::key::kHonors, c.honors);
    // Each list is replayed entry by entry in the order gained, with each name added as many times
    // as its number says.
    for (const auto& [name, level] : c.skills) store::addSkillTimes(session, name, level);
    for (const auto& [name, count] : c.benefits) store::addBenefitTimes(session, name, count);
    for (const auto& [name, count] : c.assignments) store::addSATimes(session, name, count);
    // The header fields are set directly on the session's plain header, apart from the store.
    PlainHeader& header = session.plain().header;
    header.setText(HeaderField::Name, c.name);
    header.setText(HeaderField::Nobility, c.title);
    header.setText(HeaderField::Age, c.age);
    header.setText(HeaderField::Term, c.terms);
    header.setText(HeaderField::Office, c.office);
    header.setText(HeaderField::Rank, c.rank);
    header.setHomeTechLevel(homeTechLevelAtRow(c.homeTLIndex));  // the row of the window's menu
    SetLogText(session, c.log);                                  // after the lists, which may log the skill limit
}

}  // namespace zv::test::share
