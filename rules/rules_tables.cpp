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
const std::shared_ptr<const RuleBook>& sessionRuleBook(store::Session& session) {
    // Only an empty pointer starts a read. A file that could not be read leaves it null, so every
    // later lookup tries the file again. The session's own failure port gets the report, so it
    // reaches the asking session.
    if (!session.ruleBook()) session.setRuleBook(sharedRuleBook(session.rulesFile(), *session.ports().failures));
    // The reference points at the session's own pointer, so it changes whenever the session's
    // tables are set again, as fromTable does after a fault.
    return session.ruleBook();
}

// `answer` applied to one table of the session's rules; nullopt when the
// file or the table could not be read, which is reported. After a report
// the session lets its tables go, so the next lookup reads the file again
// (it may have been put right meanwhile).
template <class T, class Answer>
auto fromTable(store::Session& session, Loaded<T> RuleBook::*table, Answer answer)
    -> std::optional<decltype(answer(std::declval<const T&>()))> {
    const std::shared_ptr<const RuleBook>& tables = sessionRuleBook(session);
    // An unreadable file was already reported when sharedRuleBook was asked, so nothing more is
    // reported here.
    if (!tables) return std::nullopt;
    // The member pointer picks one table out of the book; for example &RuleBook::cash gives
    // tables->cash.
    const Loaded<T>& loaded = (*tables).*table;
    if (loaded.fault) {
        const std::shared_ptr<const RuleBook> held = tables;  // outlives letting them go
        reportFault(*session.ports().failures, *loaded.fault, held->path);
        // The fault stays in the book, but the session no longer holds that book. Its next lookup
        // goes back to sharedRuleBook, which either hands over the tables already read or reads
        // the file again.
        session.setRuleBook(nullptr);
        return std::nullopt;
    }
    // The answer is wrapped in an optional, so a found-nothing value such as 0 or empty text stays
    // distinct from nullopt, which means the rules could not be used.
    return answer(loaded.rows);
}

// The first row `matches` accepts gives `value`; `none` when no row does.
template <class Row, class Matches, class Value, class Out>
Out firstOf(const std::vector<Row>& rows, Matches matches, Value value, Out none) {
    // A plain scan in the table's stored order: when two rows both match, the earlier one answers
    // and the later one is never reached.
    for (const Row& row : rows)
        if (matches(row)) return value(row);
    return none;
}

// Both names must match stored texts, ignoring ASCII case. TargetRow keeps its roll as a plain
// int, so whatever row matches first gives its number, and 0 comes back when no row matches.
std::optional<int> target(store::Session& session, Loaded<std::vector<TargetRow>> RuleBook::*table,
                          const std::string& office, const std::string& assignment) {
    return fromTable(session, table, [&](const std::vector<TargetRow>& rows) {
        return firstOf(
            rows,
            [&](const TargetRow& row) { return row.office.matches(office) && row.assignment.matches(assignment); },
            [](const TargetRow& row) { return row.roll; }, 0);
    });
}

std::optional<std::string> rolled(store::Session& session, Loaded<std::vector<RolledRow>> RuleBook::*table,
                                  const std::string& name, int roll) {
    return fromTable(session, table, [&](const std::vector<RolledRow>& rows) {
        return firstOf(
            rows, [&](const RolledRow& row) { return row.name.matches(name) && row.roll.matches(roll); },
            [](const RolledRow& row) { return row.entry; }, std::string());
    });
}

// Every matching row is kept, in the table's own order, so a duplicated row appears twice in the
// result. When nothing matches, the result is an empty vector, not nullopt.
std::optional<std::vector<std::string>> listed(store::Session& session, Loaded<std::vector<ListedRow>> RuleBook::*table,
                                               const std::string& name) {
    return fromTable(session, table, [&](const std::vector<ListedRow>& rows) {
        std::vector<std::string> entries;
        for (const ListedRow& row : rows)
            if (row.name.matches(name)) entries.push_back(row.entry);
        return entries;
    });
}

std::optional<std::vector<std::string>> texts(store::Session& session,
                                              Loaded<std::vector<std::string>> RuleBook::*table) {
    // The whole list is copied on each call; givenNameList and familyNameList hand out a pointer
    // instead.
    return fromTable(session, table, [](const std::vector<std::string>& rows) { return rows; });
}

// The text at `position` (from 1); empty past the end.
std::optional<std::string> positional(store::Session& session, Loaded<std::vector<std::string>> RuleBook::*table,
                                      int position) {
    // This is checked before the tables are touched, so position 0 gives empty text even when the
    // file cannot be read, and nothing is reported.
    if (position < 1) return std::string();
    return fromTable(session, table, [&](const std::vector<std::string>& rows) {
        // Position 1 gives index 0; with three rows, position 4 gives index 3, which is past the
        // end, so the result is empty text.
        const auto index = static_cast<std::size_t>(position - 1);
        return index < rows.size() ? rows[index] : std::string();
    });
}

std::optional<std::string> description(store::Session& session, Loaded<std::vector<DescribedRow>> RuleBook::*table,
                                       const std::string& name) {
    return fromTable(session, table, [&](const std::vector<DescribedRow>& rows) {
        return firstOf(
            rows, [&](const DescribedRow& row) { return row.name.matches(name); },
            [](const DescribedRow& row) { return row.description; }, std::string());
    });
}

}  // namespace

// Only this session's pointer is dropped; other sessions holding the same book keep it.
void disconnect(store::Session& session) { session.setRuleBook(nullptr); }

std::optional<int> survivalTarget(store::Session& session, const std::string& office, const std::string& assignment) {
    return target(session, &RuleBook::survival, office, assignment);
}
std::optional<int> promotionTarget(store::Session& session, const std::string& office, const std::string& assignment) {
    return target(session, &RuleBook::promotion, office, assignment);
}
std::optional<int> skillsTarget(store::Session& session, const std::string& office, const std::string& assignment) {
    return target(session, &RuleBook::skillsTargets, office, assignment);
}

std::optional<std::string> schoolAssignment(store::Session& session, const std::string& office, int roll) {
    return rolled(session, &RuleBook::schoolAssignments, office, roll);
}
std::optional<std::string> schoolSkill(store::Session& session, const std::string& school, int roll) {
    return rolled(session, &RuleBook::schoolSkills, school, roll);
}
std::optional<std::string> skillTableEntry(store::Session& session, const std::string& category, int roll) {
    return rolled(session, &RuleBook::skillTable, category, roll);
}
// The Material rows carry no name, so the first row whose roll matches gives the benefit.
std::optional<std::string> materialBenefit(store::Session& session, int roll) {
    return fromTable(session, &RuleBook::material, [&](const std::vector<BenefitRow>& rows) {
        return firstOf(
            rows, [&](const BenefitRow& row) { return row.roll.matches(roll); },
            [](const BenefitRow& row) { return row.material; }, std::string());
    });
}
std::optional<int> cashBenefit(store::Session& session, int roll) {
    return fromTable(session, &RuleBook::cash, [&](const std::vector<CashRow>& rows) {
        return firstOf(
            rows, [&](const CashRow& row) { return row.roll.matches(roll); },
            [](const CashRow& row) { return row.cash; }, 0);
    });
}

std::optional<std::string> nobleTitle(store::Session& session, bool female, int position) {
    // The flag picks one of the two columns read from Nobility, which are kept in Social order;
    // position 1 is the title on the lowest Social row.
    return positional(session, female ? &RuleBook::femaleTitles : &RuleBook::maleTitles, position);
}
std::optional<std::string> rankTitle(store::Session& session, bool administrator, int position) {
    return positional(session, administrator ? &RuleBook::administratorRanks : &RuleBook::ordinaryRanks, position);
}

std::optional<std::vector<std::string>> officeSkillSet(store::Session& session, const std::string& office) {
    return listed(session, &RuleBook::skillTableByRoll, office);
}
std::optional<std::vector<std::string>> skillSet(store::Session& session, const std::string& generic) {
    return listed(session, &RuleBook::skillsBySpecial, generic);
}
std::optional<std::vector<std::string>> allSkills(store::Session& session) {
    return texts(session, &RuleBook::allSkills);
}
std::optional<std::vector<std::string>> bladeSet(store::Session& session) { return texts(session, &RuleBook::blades); }
std::optional<std::vector<std::string>> gunSet(store::Session& session) { return texts(session, &RuleBook::guns); }

namespace {

// Sex::None falls out of the switch, and so does any value the switch does not list; both get the
// list of given names of either sex.
Loaded<std::vector<std::string>> RuleBook::*givenNamesOf(Sex sex) {
    switch (sex) {
        case Sex::Male: return &RuleBook::maleNames;
        case Sex::Female: return &RuleBook::femaleNames;
        case Sex::None: break;
    }
    return &RuleBook::givenNames;
}

// The list without a copy, while `held` keeps the tables.
const std::vector<std::string>* namesIn(store::Session& session, Loaded<std::vector<std::string>> RuleBook::*table,
                                        std::shared_ptr<const RuleBook>& held) {
    // The lambda returns the address of the list inside the shared book, so nothing is copied.
    const auto found = fromTable(session, table, [](const std::vector<std::string>& rows) { return &rows; });
    // On success fromTable has not reset the session, so session.ruleBook() is the very book the
    // pointer points into. On failure `held` is left untouched and the result is null.
    if (found) held = session.ruleBook();
    return found.value_or(nullptr);
}

}  // namespace

std::optional<std::vector<std::string>> givenNames(store::Session& session, Sex sex) {
    return texts(session, givenNamesOf(sex));
}
std::optional<std::vector<std::string>> familyNames(store::Session& session) {
    return texts(session, &RuleBook::familyNames);
}

// The caller must keep `held` alive for as long as it uses the pointer. A later disconnect, or a
// fault in another table, drops only the session's copy.
const std::vector<std::string>* givenNameList(store::Session& session, Sex sex, std::shared_ptr<const RuleBook>& held) {
    return namesIn(session, givenNamesOf(sex), held);
}
const std::vector<std::string>* familyNameList(store::Session& session, std::shared_ptr<const RuleBook>& held) {
    return namesIn(session, &RuleBook::familyNames, held);
}

std::optional<std::string> skillDescription(store::Session& session, const std::string& name) {
    return description(session, &RuleBook::skillDescriptions, name);
}
std::optional<std::string> bladeDescription(store::Session& session, const std::string& name) {
    return description(session, &RuleBook::bladeDescriptions, name);
}
std::optional<std::string> gunDescription(store::Session& session, const std::string& name) {
    return description(session, &RuleBook::gunDescriptions, name);
}

}  // namespace zv::rules

namespace Module1 {

using namespace zv::rules;

// value_or turns nullopt into an empty value, so these callers cannot tell unreadable rules from a
// name with no rows. The failure itself has already been reported.
std::vector<std::string> GetOfficeSkillSet(zv::store::Session& session, const std::string& office) {
    return officeSkillSet(session, office).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetSkillSet(zv::store::Session& session, const std::string& generic) {
    return skillSet(session, generic).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetAllSkills(zv::store::Session& session) {
    return allSkills(session).value_or(std::vector<std::string>{});
}
std::string GetSkillDescription(zv::store::Session& session, const std::string& name) {
    return skillDescription(session, name).value_or("");
}
std::vector<std::string> GetBladeSet(zv::store::Session& session) {
    return bladeSet(session).value_or(std::vector<std::string>{});
}
std::vector<std::string> GetGunSet(zv::store::Session& session) {
    return gunSet(session).value_or(std::vector<std::string>{});
}
std::string GetBladeDescription(zv::store::Session& session, const std::string& name) {
    return bladeDescription(session, name).value_or("");
}
std::string GetGunDescription(zv::store::Session& session, const std::string& name) {
    return gunDescription(session, name).value_or("");
}

}  // namespace Module1
