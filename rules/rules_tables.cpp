// The rules database's lookups, answered from the session's tables (read once
// per file, see rules/rule_book.hpp).
#include "rules/rules_tables.hpp"

#include "rules/rule_book.hpp"
#include "store/session.hpp"

namespace zv::rules {

namespace {

// The session's tables, taken on its first lookup; null when the file could
// not be read (reported).
// The session's tables, read on first use. Held by the session, not copied:
// a copy of the shared pointer for each look-up made the workers of a batch
// run count on one shared reference count, a cache line passed between cores.
const std::shared_ptr<const RuleBook>& sessionRuleBook() {
    Session& current = session();
    if (!current.ruleBook()) current.setRuleBook(sharedRuleBook(current.rulesFile()));
    return current.ruleBook();
}

// `answer` applied to one table of the session's rules; nullopt when the
// file or the table could not be read, which is reported. After a report
// the session lets its tables go, so the next lookup reads the file again
// (it may have been put right meanwhile).
template <class T, class Answer>
auto fromTable(Loaded<T> RuleBook::*table, Answer answer) -> std::optional<decltype(answer(std::declval<const T&>()))> {
    const std::shared_ptr<const RuleBook>& tables = sessionRuleBook();
    if (!tables) return std::nullopt;
    const Loaded<T>& loaded = (*tables).*table;
    if (loaded.fault) {
        const std::shared_ptr<const RuleBook> held = tables;  // outlives letting them go
        reportFault(*loaded.fault, held->path);
        session().setRuleBook(nullptr);
        return std::nullopt;
    }
    return answer(loaded.rows);
}

// The first row `matches` accepts gives `value`; `none` when no row does.
template <class Row, class Matches, class Value, class Out>
Out firstOf(const std::vector<Row>& rows, Matches matches, Value value, Out none) {
    for (const Row& row : rows)
        if (matches(row)) return value(row);
    return none;
}

std::optional<int> target(Loaded<std::vector<TargetRow>> RuleBook::*table, const std::string& office,
                          const std::string& assignment) {
    return fromTable(table, [&](const std::vector<TargetRow>& rows) {
        return firstOf(
            rows,
            [&](const TargetRow& row) { return row.office.matches(office) && row.assignment.matches(assignment); },
            [](const TargetRow& row) { return row.roll; }, 0);
    });
}

std::optional<std::string> rolled(Loaded<std::vector<RolledRow>> RuleBook::*table, const std::string& name, int roll) {
    return fromTable(table, [&](const std::vector<RolledRow>& rows) {
        return firstOf(
            rows, [&](const RolledRow& row) { return row.name.matches(name) && row.roll.matches(roll); },
            [](const RolledRow& row) { return row.entry; }, std::string());
    });
}

std::optional<std::vector<std::string>> listed(Loaded<std::vector<ListedRow>> RuleBook::*table,
                                               const std::string& name) {
    return fromTable(table, [&](const std::vector<ListedRow>& rows) {
        std::vector<std::string> entries;
        for (const ListedRow& row : rows)
            if (row.name.matches(name)) entries.push_back(row.entry);
        return entries;
    });
}

std::optional<std::vector<std::string>> texts(Loaded<std::vector<std::string>> RuleBook::*table) {
    return fromTable(table, [](const std::vector<std::string>& rows) { return rows; });
}

// The text at `position` (from 1); empty past the end.
std::optional<std::string> positional(Loaded<std::vector<std::string>> RuleBook::*table, int position) {
    if (position < 1) return std::string();
    return fromTable(table, [&](const std::vector<std::string>& rows) {
        const auto index = static_cast<std::size_t>(position - 1);
        return index < rows.size() ? rows[index] : std::string();
    });
}

std::optional<std::string> description(Loaded<std::vector<DescribedRow>> RuleBook::*table, const std::string& name) {
    return fromTable(table, [&](const std::vector<DescribedRow>& rows) {
        return firstOf(
            rows, [&](const DescribedRow& row) { return row.name.matches(name); },
            [](const DescribedRow& row) { return row.description; }, std::string());
    });
}

}  // namespace

void disconnect() { session().setRuleBook(nullptr); }

std::optional<int> survivalTarget(const std::string& office, const std::string& assignment) {
    return target(&RuleBook::survival, office, assignment);
}
std::optional<int> promotionTarget(const std::string& office, const std::string& assignment) {
    return target(&RuleBook::promotion, office, assignment);
}
std::optional<int> skillsTarget(const std::string& office, const std::string& assignment) {
    return target(&RuleBook::skillsTargets, office, assignment);
}

std::optional<std::string> schoolAssignment(const std::string& office, int roll) {
    return rolled(&RuleBook::schoolAssignments, office, roll);
}
std::optional<std::string> schoolSkill(const std::string& school, int roll) {
    return rolled(&RuleBook::schoolSkills, school, roll);
}
std::optional<std::string> skillTableEntry(const std::string& category, int roll) {
    return rolled(&RuleBook::skillTable, category, roll);
}
std::optional<std::string> materialBenefit(int roll) {
    return fromTable(&RuleBook::material, [&](const std::vector<BenefitRow>& rows) {
        return firstOf(
            rows, [&](const BenefitRow& row) { return row.roll.matches(roll); },
            [](const BenefitRow& row) { return row.material; }, std::string());
    });
}
std::optional<int> cashBenefit(int roll) {
    return fromTable(&RuleBook::cash, [&](const std::vector<CashRow>& rows) {
        return firstOf(
            rows, [&](const CashRow& row) { return row.roll.matches(roll); },
            [](const CashRow& row) { return row.cash; }, 0);
    });
}

std::optional<std::string> nobleTitle(bool female, int position) {
    return positional(female ? &RuleBook::femaleTitles : &RuleBook::maleTitles, position);
}
std::optional<std::string> rankTitle(bool administrator, int position) {
    return positional(administrator ? &RuleBook::administratorRanks : &RuleBook::ordinaryRanks, position);
}

std::optional<std::vector<std::string>> officeSkillSet(const std::string& office) {
    return listed(&RuleBook::skillTableByRoll, office);
}
std::optional<std::vector<std::string>> skillSet(const std::string& generic) {
    return listed(&RuleBook::skillsBySpecial, generic);
}
std::optional<std::vector<std::string>> allSkills() { return texts(&RuleBook::allSkills); }
std::optional<std::vector<std::string>> bladeSet() { return texts(&RuleBook::blades); }
std::optional<std::vector<std::string>> gunSet() { return texts(&RuleBook::guns); }

namespace {

Loaded<std::vector<std::string>> RuleBook::*givenNamesOf(Sex sex) {
    switch (sex) {
        case Sex::Male: return &RuleBook::maleNames;
        case Sex::Female: return &RuleBook::femaleNames;
        case Sex::None: break;
    }
    return &RuleBook::givenNames;
}

// The list without a copy, while `held` keeps the tables.
const std::vector<std::string>* namesIn(Loaded<std::vector<std::string>> RuleBook::*table,
                                        std::shared_ptr<const RuleBook>& held) {
    const auto found = fromTable(table, [](const std::vector<std::string>& rows) { return &rows; });
    if (found) held = session().ruleBook();
    return found.value_or(nullptr);
}

}  // namespace

std::optional<std::vector<std::string>> givenNames(Sex sex) { return texts(givenNamesOf(sex)); }
std::optional<std::vector<std::string>> familyNames() { return texts(&RuleBook::familyNames); }

const std::vector<std::string>* givenNameList(Sex sex, std::shared_ptr<const RuleBook>& held) {
    return namesIn(givenNamesOf(sex), held);
}
const std::vector<std::string>* familyNameList(std::shared_ptr<const RuleBook>& held) {
    return namesIn(&RuleBook::familyNames, held);
}

std::optional<std::string> skillDescription(const std::string& name) {
    return description(&RuleBook::skillDescriptions, name);
}
std::optional<std::string> bladeDescription(const std::string& name) {
    return description(&RuleBook::bladeDescriptions, name);
}
std::optional<std::string> gunDescription(const std::string& name) {
    return description(&RuleBook::gunDescriptions, name);
}

}  // namespace zv::rules

namespace Module1 {

using namespace zv::rules;

std::vector<std::string> GetOfficeSkillSet(const std::string& office) {
    return officeSkillSet(office).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetSkillSet(const std::string& generic) {
    return skillSet(generic).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetAllSkills() { return allSkills().value_or(std::vector<std::string>{}); }
std::string GetSkillDescription(const std::string& name) { return skillDescription(name).value_or(""); }
std::vector<std::string> GetBladeSet() { return bladeSet().value_or(std::vector<std::string>{}); }
std::vector<std::string> GetGunSet() { return gunSet().value_or(std::vector<std::string>{}); }
std::string GetBladeDescription(const std::string& name) { return bladeDescription(name).value_or(""); }
std::string GetGunDescription(const std::string& name) { return gunDescription(name).value_or(""); }

}  // namespace Module1
