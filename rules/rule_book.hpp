// The rules database read once into plain tables: every row the lookups of
// rules/rules_tables.hpp answer from, in the order SQLite gives them, with the
// conversions the lookups made (numbers clamped to int, NULL as 0 or the empty
// text). A set of tables never changes once read; every session playing by the
// same file shares one, on any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii_case.hpp"

namespace zv {
class FailurePort;
}

namespace zv::rules {

// A name column's value, matched the way `Column = ?1 COLLATE NOCASE` matches
// a text: only a stored text can match, ignoring ASCII letter case.
struct NameKey {
    std::string text;
    bool isText = false;
    bool matches(std::string_view name) const { return isText && equalsIgnoringCase(text, name); }
};

// A roll column's value, matched the way `Roll = ?2` matches a whole number:
// `whole` when some whole number equals the stored value (an integer, a real
// such as 3.0, a text "3" in a text column), which is then `roll`.
struct RollKey {
    long long roll = 0;
    bool whole = false;
    bool matches(int wanted) const { return whole && roll == wanted; }
};

struct TargetRow {
    NameKey office;
    NameKey assignment;
    int roll = 0;
};

// A row of a table rolled on: SchoolAssignment, Schools, ZelvarSkills.
struct RolledRow {
    NameKey name;  // the office, school or category
    RollKey roll;
    std::string entry;
};

struct BenefitRow {
    RollKey roll;
    std::string material;
};

struct CashRow {
    RollKey roll;
    int cash = 0;
};

// A row of a list filtered by one name: the skills of an office's own table
// (by its category) or of a generic skill (by its Special).
struct ListedRow {
    NameKey name;
    std::string entry;
};

struct DescribedRow {
    NameKey name;
    std::string description;
};

// Why a table could not be read, as SQLite said it; reported at each lookup
// that needs the table, as a failed query was.
struct TableFault {
    int code = 0;
    std::string message;
};

// One table's rows as one lookup reads them, or why they could not be read.
template <class T>
struct Loaded {
    T rows{};
    std::optional<TableFault> fault;
};

struct RuleBook {
    std::string path;  // the file they were read from

    Loaded<std::vector<TargetRow>> survival, promotion, skillsTargets;   // stored order
    Loaded<std::vector<RolledRow>> schoolAssignments, schoolSkills;      // stored order
    Loaded<std::vector<RolledRow>> skillTable;                           // stored order
    Loaded<std::vector<ListedRow>> skillTableByRoll;                     // by Roll, then stored order
    Loaded<std::vector<BenefitRow>> material;                            // stored order
    Loaded<std::vector<CashRow>> cash;                                   // stored order
    Loaded<std::vector<std::string>> maleTitles, femaleTitles;           // by Social
    Loaded<std::vector<std::string>> administratorRanks, ordinaryRanks;  // by Rank
    Loaded<std::vector<ListedRow>> skillsBySpecial;                      // by Name
    Loaded<std::vector<std::string>> allSkills;                          // by Name
    Loaded<std::vector<std::string>> blades, guns;                       // stored order
    // Given names of men, of women, of both; family names. Empty when the file
    // has no Names table.
    Loaded<std::vector<std::string>> maleNames, femaleNames, givenNames, familyNames;
    Loaded<std::vector<DescribedRow>> skillDescriptions, bladeDescriptions, gunDescriptions;  // stored order

    // False when a table could not be read for a passing reason (a stop was
    // asked, memory or the disk failed): such tables are read again rather
    // than shared.
    bool lasting = true;
};

// Reads the tables of the rules file at `path`. Null when the file cannot be
// opened or read, after reporting why (naming the file) to `failures`; a
// table that cannot be read carries its fault instead.
std::shared_ptr<const RuleBook> readRuleBook(const std::string& path, FailurePort& failures);

// The tables of the file at `path` as it is now: the ones already read when
// its bytes are the same, else read afresh. Safe from any thread; a second
// thread asking for the same file while it is read waits for the first. A
// file that cannot be read is reported to `failures` (the asking session's).
std::shared_ptr<const RuleBook> sharedRuleBook(const std::string& path, FailurePort& failures);

// Reports a table's fault to `failures` as a failed query on the rules was
// reported.
void reportFault(FailurePort& failures, const TableFault& fault, const std::string& path);

}  // namespace zv::rules
