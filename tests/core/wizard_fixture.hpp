// Ground for the wizard's tests: a fresh wizard on fresh copies of the
// database files, dice written as one- and two-dice rolls, and short ways to
// roll a character or put one on a given page.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"
#include "wizard/wizard.hpp"

namespace zv::test {

// A scripted roll: one die showing `total`, or two dice adding up to it.
struct Roll {
    int dice;
    int total;
};
inline Roll D(int value) { return {1, value}; }
inline Roll T(int total) { return {2, total}; }

// Str, Dex, End, Int, Edu, Soc.
struct Characteristics {
    int str = 7, dex = 7, end = 7, intl = 7, edu = 7, soc = 7;
};

class WizardFixture : public CoreFixture {
protected:
    wizard::Wizard wizard{session};

    void script(const std::vector<Roll>& rolls) {
        for (const Roll& roll : rolls) {
            if (roll.dice == 1)
                dice.die(roll.total);
            else
                dice.twoDice(roll.total);
        }
    }

    // Rolls a new character with these values; returns the number of log
    // lines the roll wrote, so a test can look at what follows.
    size_t rollCharacter(const Characteristics& c) {
        script({T(c.str), T(c.dex), T(c.end), T(c.intl), T(c.edu), T(c.soc)});
        wizard.roll();
        return logLines().size();
    }

    // The log lines from line `from` on.
    std::vector<std::string> linesFrom(size_t from) {
        const std::vector<std::string> all = logLines();
        return from >= all.size() ? std::vector<std::string>{}
                                  : std::vector<std::string>(all.begin() + from, all.end());
    }

    // A character in the middle of a career: the store and header values the
    // pages read, without running the pages that would set them.
    void setCareer(const std::string& office, int term, int assignment, bool bureaucracy = false,
                   bool administrator = false, int rank = 0) {
        using namespace Module1;
        for (const char* key : {store::key::kStrength, store::key::kDexterity, store::key::kEndurance,
                                store::key::kIntelligence, store::key::kEducation, store::key::kSocial})
            SaveInt(session, key, 7);
        SaveInt(session, store::key::kAge, 20);
        SaveInt(session, store::key::kTerm, term);
        SaveInt(session, store::key::kAssignment, assignment);
        SaveBool(session, store::key::kBureaucracy, bureaucracy);
        SaveBool(session, store::key::kAdministrator, administrator);
        SaveInt(session, store::key::kRank, rank);
        SaveStr(session, store::key::kOffice, office);
        header().setText(HeaderField::Office, office);
    }

    // Puts the wizard on a page and runs its entry code; returns the log line
    // count before, like rollCharacter.
    size_t enterPage(wizard::Page page) {
        const size_t before = logLines().size();
        wizard.showPage(page);
        return before;
    }
};

// The last rolls of a chain that has to stop somewhere: a war mission that
// the character does not survive.
inline const std::vector<Roll> kFatalYear{T(2), T(2)};
inline const std::vector<std::string> kFatalYearLines{"Assigned to War Mission", "Character suffered death",
                                                      "Press Roll to start over"};

template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace zv::test
