// What the wizard carries for a character between button presses and what
// code below it reads and writes through the session: the term state (the
// rules), the dates of the file last opened (the file reader, the form) and
// where the dice come from (the file writer). The wizard owns them as part of
// its state; the session reaches the ones of the wizard bound to it.
#pragma once

#include <string>

namespace zv::store {

struct TermState {
    // Duty of the current year ("Transfer" while a transfer is being decided);
    // empty while none is rolled.
    std::string dutyAssignment;
    // The generic skill to resolve, then the specific skill chosen.
    std::string skillSelection;
    // The office offered by a reassignment roll.
    std::string newOffice;
    // A transfer has been offered and not yet carried out.
    bool transfer = false;
    // An administrator was promoted this term.
    bool promoted = false;
    // The skill page is showing for a promotion's skill.
    bool promotionSkill = false;
    // Initial training is still due after the honours office choice.
    bool firstTerm = false;

    bool operator==(const TermState&) const = default;
};

// The dates read from the last opened character file; the printed form uses
// the creation date.
struct FileDates {
    std::string creation;
    std::string modification;

    bool operator==(const FileDates&) const = default;
};

// Whether the character's dice were rolled at the table: decided at Roll,
// kept in its file and its resume record.
struct DiceOrigin {
    bool atTable = false;
    bool operator==(const DiceOrigin&) const = default;
};

}  // namespace zv::store
