// Checks the promises the shipped rules database makes to the career rules: complete tables,
// one row per key, entries that name known skills, and the rows the pages print.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/offices.hpp"
#include "core/ascii_case.hpp"

namespace {

using Row = std::vector<std::string>;

// The offices the rules know, spelled as the rules' table of offices spells them: the
// database must hold each exactly so.
std::vector<std::string> officeNames(bool bureaucracyOnly) {
    // Walks kOffices in its own order and keeps either every office or only those whose branch is
    // Bureaucracy.
    std::vector<std::string> names;
    for (const zv::rules::Office* office : zv::rules::kOffices)
        if (!bureaucracyOnly || office->branch == zv::rules::Branch::Bureaucracy) names.push_back(office->name);
    return names;
}
// Both lists are built once, when the test program starts, and keep the order of kOffices.
const std::vector<std::string> kOffices = officeNames(false);
const std::vector<std::string> kBureaucracyOffices = officeNames(true);
// The duties every office needs a row for in SurvivalRoll, PromotionRoll and SkillsRoll. The
// row-count check multiplies the office count by the size of this list.
const std::vector<std::string> kDuties = {"Base", "Routine", "Training", "Mission", "War Mission", "Special Mission"};
// The skill tables shared by all offices. Together with one table per office, they make up the
// categories of ZelvarSkills.
const std::vector<std::string> kGeneralTables = {"Zelvar Life", "Field Service", "Bureaucracy", "Admin Rank",
                                                 "Mission"};
// The schools SchoolAssignment may name. Administrator is accepted there as well but is not a
// school of its own.
const std::set<std::string> kSchools = {"Ship", "Intelligence", "Contact", "Technical", "Specialist", "Field Training"};
// Every generic family, and the ones a table entry may name for the player to resolve.
const std::set<std::string> kGenerics = {"Blade Combat", "Gun Combat", "Space", "Vehicle"};
// Blade Combat is left out, so a table entry naming it fails the entry check even though it is a
// generic.
const std::set<std::string> kTableGenerics = {"Gun Combat", "Space", "Vehicle"};
// Case-sensitive, so "+1 str" is not a characteristic gain.
const std::set<std::string> kCharacteristicCodes = {"Str", "Dex", "End", "Int", "Edu", "Soc"};

// General tables first, then one per office in kOffices order. The tests compare it as a set with
// the ZelvarSkills categories.
std::vector<std::string> skillTables() {
    std::vector<std::string> tables = kGeneralTables;
    tables.insert(tables.end(), kOffices.begin(), kOffices.end());
    return tables;
}

// Drops order and duplicates. Where repeats matter, the tests compare sizes or sorted vectors
// instead.
template <typename Container>
std::set<std::string> asSet(const Container& values) {
    return {values.begin(), values.end()};
}

// "+1 Str" and the like: a sign, one digit, a blank and a characteristic code.
bool isCharacteristicGain(const std::string& entry) {
    // The size of 6 allows only one digit: "+10 Str" has seven characters and fails, and "-1 Str"
    // fails on its sign.
    return entry.size() == 6 && entry[0] == '+' && std::isdigit(static_cast<unsigned char>(entry[1])) &&
           entry[2] == ' ' && kCharacteristicCodes.count(entry.substr(3)) == 1;
}

// The rolls held for one key must be exactly from..to, each once: a gap is a roll that
// finds nothing, a repeat a row the lookup never reaches.
void expectRollsExactly(std::vector<int> rolls, int from, int to, const std::string& what) {
    // Sorting lets the query return rolls in any order. With 1..3, {3,1,2} passes, while {1,1,3}
    // fails for both the repeat and the gap.
    std::sort(rolls.begin(), rolls.end());
    std::vector<int> expected;
    for (int roll = from; roll <= to; ++roll) expected.push_back(roll);
    EXPECT_EQ(rolls, expected) << what;
}

class ShippedRulesData : public ::testing::Test {
protected:
    void SetUp() override {
        // The file is opened read-only, so no test can change the shipped database.
        const std::string path = std::string(ZELVARS_TEST_RESOURCES) + "/staticdata.rsd";
        // A fatal failure in SetUp skips the test body, so no check runs without an open database.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
            << path << ": " << sqlite3_errmsg(db_);
    }
    // sqlite3_close is a no-op on the null handle that a failed open leaves behind.
    void TearDown() override { sqlite3_close(db_); }

    // Runs a query with its parameters bound in order and hands each row's statement to readRow.
    template <typename ReadRow>
    void forEachRow(const std::string& sql, const std::vector<std::string>& params, ReadRow readRow) {
        sqlite3_stmt* stmt = nullptr;
        // A query that does not prepare, for instance on a table that does not exist, is one
        // reported failure and yields no rows, so callers get empty results.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return;
        }
        // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy each
        // string when it is bound.
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) readRow(stmt);
        // Any end other than SQLITE_DONE is a step error. It is reported after the rows already
        // handed to readRow.
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
    }

    // Every row of a query, each column as text.
    std::vector<Row> rows(const std::string& sql, const std::vector<std::string>& params = {}) {
        std::vector<Row> result;
        forEachRow(sql, params, [&](sqlite3_stmt* stmt) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                // A NULL column is stored as the empty string, so the checks cannot tell NULL from
                // ''.
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            result.push_back(std::move(row));
        });
        return result;
    }

    // The first column of every row.
    std::vector<std::string> texts(const std::string& sql, const std::vector<std::string>& params = {}) {
        std::vector<std::string> result;
        // Keeps only the first column; every query passed here selects one.
        for (const Row& row : rows(sql, params)) result.push_back(row.at(0));
        return result;
    }

    // The first column of every row, stored as an integer since the rules read it as one.
    std::vector<int> integers(const std::string& sql, const std::vector<std::string>& params = {}) {
        std::vector<int> result;
        forEachRow(sql, params, [&](sqlite3_stmt* stmt) {
            // sqlite3_column_int would also read a number stored as text, so the stored type is
            // checked on its own. The row is kept either way.
            EXPECT_EQ(sqlite3_column_type(stmt, 0), SQLITE_INTEGER)
                << sql << " gives '" << reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) << "'";
            result.push_back(sqlite3_column_int(stmt, 0));
        });
        return result;
    }

    // The one target number of an office and duty in SurvivalRoll, PromotionRoll or SkillsRoll.
    int target(const std::string& table, const std::string& office, const std::string& duty) {
        // The table name is spliced into the text because SQLite cannot bind identifiers. Only the
        // three fixed table names are passed here.
        const std::vector<int> found =
            integers("select Roll from " + table + " where Office = ? and Assignment = ?", {office, duty});
        EXPECT_EQ(found.size(), 1u) << table << " " << office << " / " << duty;
        // Gives 0 when no row matches, after the size check has already failed. With two rows, the
        // first one returned is used.
        return found.empty() ? 0 : found.front();
    }

    // Opened in SetUp and closed in TearDown for every test.
    sqlite3* db_ = nullptr;
};

TEST_F(ShippedRulesData, HoldsTheRulesTablesInPlainPrintableText) {
    // An exact set: an extra table fails as much as an absent one.
    const std::set<std::string> expected = {
        "Skills",  "Nobility", "Ranks", "SurvivalRoll", "PromotionRoll",    "SkillsRoll", "ZelvarSkills",
        "Schools", "Material", "Cash",  "Blades",       "SchoolAssignment", "Guns",       "Names"};
    // sqlite_master lists the tables, and the same list drives the printable-text check. That
    // check accepts only bytes 0x20 to 0x7e, so tabs, newlines and any byte above 127 fail.
    const std::vector<std::string> tables = texts("select name from sqlite_master where type = 'table'");
    EXPECT_EQ(asSet(tables), expected);

    // Names end up in the character file and on screen: no control characters, no stray bytes.
    for (const std::string& table : tables)
        for (const Row& row : rows("select * from " + table))
            for (const std::string& value : row)
                EXPECT_TRUE(std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }))
                    << table << ": '" << value << "'";
}

TEST_F(ShippedRulesData, EverySkillTableHasOneEntryPerAdjustedRoll) {
    // Adjusted rolls run from 1 to 10: a die of 1 to 6, plus the 4 that some tables add when their
    // condition holds.
    for (const std::string& table : skillTables())
        expectRollsExactly(integers("select Roll from ZelvarSkills where Category = ?", {table}), 1, 10, table);
    // The reverse check: ZelvarSkills may hold no category outside the general and office tables.
    EXPECT_EQ(asSet(texts("select Category from ZelvarSkills")), asSet(skillTables()))
        << "a category no rule ever rolls on";
}

TEST_F(ShippedRulesData, EveryOfficeSendsToSchoolsThatTeachOnEveryRoll) {
    std::set<std::string> named;
    for (const std::string& office : kOffices) {
        // A single die picks the school, so each office must cover rolls 1 to 6.
        expectRollsExactly(integers("select Roll from SchoolAssignment where Office = ?", {office}), 1, 6, office);
        const std::vector<std::string> schools =
            texts("select School from SchoolAssignment where Office = ?", {office});
        // Without a real school an administrator's repeated school roll would never end.
        EXPECT_TRUE(std::any_of(schools.begin(), schools.end(), [](const std::string& school) {
            return school != "Administrator";
        })) << office;
        // Every entry other than Administrator must be a known school. Only the schools actually
        // named are collected for the Schools checks that follow.
        for (const std::string& school : schools) {
            EXPECT_TRUE(school == "Administrator" || kSchools.count(school) == 1) << office << ": " << school;
            if (school != "Administrator") named.insert(school);
        }
    }
    // Each school that some office names must teach something on every roll from 1 to 6.
    for (const std::string& school : named)
        expectRollsExactly(integers("select Roll from Schools where School = ?", {school}), 1, 6, school);
    EXPECT_EQ(asSet(texts("select School from Schools")), named) << "a school no office sends anyone to";
}

TEST_F(ShippedRulesData, EveryOfficeAndDutyHasOneTargetOfItsRange) {
    for (const std::string& office : kOffices) {
        for (const std::string& duty : kDuties) {
            const int survival = target("SurvivalRoll", office, duty);
            // Survival must be a target two dice can reach, 2 to 12.
            EXPECT_TRUE(survival >= 2 && survival <= 12) << office << " / " << duty << ": " << survival;
            const int promotion = target("PromotionRoll", office, duty);
            // Besides that range, promotion may be 0 and skill may be -1 or 0.
            EXPECT_TRUE(promotion == 0 || (promotion >= 2 && promotion <= 12)) << office << " / " << duty;
            const int skill = target("SkillsRoll", office, duty);
            EXPECT_TRUE(skill == -1 || skill == 0 || (skill >= 2 && skill <= 12)) << office << " / " << duty;
        }
    }
    // Each pair was found exactly once above, so a row count equal to offices times duties leaves
    // no room for rows of other pairs.
    const std::size_t pairs = kOffices.size() * kDuties.size();
    for (const std::string table : {"SurvivalRoll", "PromotionRoll", "SkillsRoll"})
        EXPECT_EQ(rows("select * from " + table).size(), pairs) << table << " has rows for unknown pairs";
}

TEST_F(ShippedRulesData, TargetsKeepCareersPlayable) {
    for (const std::string& office : kOffices) {
        // Danger rises from base duty through missions to war, which is the hardest to survive.
        const int base = target("SurvivalRoll", office, "Base");
        const int mission = target("SurvivalRoll", office, "Mission");
        const int special = target("SurvivalRoll", office, "Special Mission");
        const int war = target("SurvivalRoll", office, "War Mission");
        // Base ≤ Mission ≤ Special Mission < War Mission. The loop then also holds Routine and
        // Training strictly below war.
        EXPECT_TRUE(base <= mission && mission <= special && special < war) << office;
        for (const std::string& duty : kDuties) {
            // War is skipped because it cannot lie below itself.
            if (duty == "War Mission") continue;
            EXPECT_LT(target("SurvivalRoll", office, duty), war) << office << " / " << duty;
        }
    }
    // Bureaucrats are mustered out when their rank falls behind their terms: they must rise.
    for (const std::string& office : kBureaucracyOffices)
        for (const std::string& duty : kDuties)
            EXPECT_GT(target("PromotionRoll", office, duty), 0) << office << " / " << duty;
}

TEST_F(ShippedRulesData, RankAndNobleTitlesFillTheirLadders) {
    for (const std::string type : {"Ordinary", "Administrator"}) {
        // Both ladders must hold ranks 1 to 9 with no gap or repeat.
        expectRollsExactly(integers("select Rank from Ranks where Type = ?", {type}), 1, 9, type);
        for (const std::string& title : texts("select Title from Ranks where Type = ?", {type})) {
            EXPECT_FALSE(title.empty()) << type;
            // Titles of up to 20 characters fit the rank field.
            EXPECT_LE(title.size(), 20u) << "too wide for the rank field: " << title;
        }
    }
    // No rank type other than these two.
    EXPECT_EQ(asSet(texts("select Type from Ranks")), (std::set<std::string>{"Ordinary", "Administrator"}));

    // Social 11 to 15, one row each, and each row must carry both a male and a female title.
    expectRollsExactly(integers("select Social from Nobility"), 11, 15, "Nobility");
    for (const Row& row : rows("select Social, Male, Female from Nobility")) {
        EXPECT_FALSE(row[1].empty()) << "male title of Social " << row[0];
        EXPECT_FALSE(row[2].empty()) << "female title of Social " << row[0];
    }
}

TEST_F(ShippedRulesData, NamesOfferEnoughOfEachKindOnceEach) {
    // Exactly the three kinds; a fourth kind or a misspelt one fails.
    EXPECT_EQ(asSet(texts("select Kind from Names")), (std::set<std::string>{"Male", "Female", "Family"}));
    std::set<std::string> given;
    for (const std::string kind : {"Male", "Female", "Family"}) {
        const std::vector<std::string> names = texts("select Name from Names where Kind = ?", {kind});
        // Enough that two characters of one game night rarely share a name.
        EXPECT_GE(names.size(), 100u) << kind;
        // Set size equal to list size means no name appears twice within one kind.
        EXPECT_EQ(asSet(names).size(), names.size()) << "a " << kind << " name twice";
        // Each name has 3 to 12 characters: one capital, then only a to z, so hyphens, apostrophes
        // and spaces fail.
        for (const std::string& name : names) {
            // One capitalised word each: the header's name field holds "Given Family".
            EXPECT_TRUE(name.size() >= 3 && name.size() <= 12 && std::isupper(static_cast<unsigned char>(name[0])) &&
                        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                << kind << ": '" << name << "'";
            // Given names of both sexes go into one case-folded set, so a name in both Male and
            // Female fails. Family names may repeat a given name.
            if (kind != "Family") {
                EXPECT_TRUE(given.insert(zv::foldedCase(name)).second) << "given to both sexes: " << name;
            }
        }
    }
}

TEST_F(ShippedRulesData, SkillListNamesEverySkillOnceWithADescription) {
    std::set<std::string> seen;
    for (const Row& row : rows("select Name, Description, Special from Skills")) {
        const std::string& name = row[0];
        // Lookups ignore letter case, so two spellings of one name would shadow each other.
        EXPECT_TRUE(seen.insert(zv::foldedCase(name)).second) << "skill listed twice: " << name;
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(row[1].empty()) << "no description for " << name;
        // Special is either empty or one of the four generic families.
        EXPECT_TRUE(row[2].empty() || kGenerics.count(row[2]) == 1) << name << " belongs to unknown family " << row[2];
    }

    for (const std::string& generic : kGenerics) {
        // Each generic must be a skill itself, with an empty Special, and at least one skill must
        // name it as its family.
        EXPECT_EQ(texts("select Special from Skills where Name = ?", {generic}), std::vector<std::string>{""})
            << generic << " needs its own row outside any family";
        EXPECT_FALSE(texts("select Name from Skills where Special = ?", {generic}).empty())
            << generic << " has no specific skills to choose from";
    }
    // Skills the rules hand out by name: initial training, the commission, the cash roll's bonus.
    for (const std::string fixed : {"Pilot", "Administration", "Computer", "Leader", "Gambling"})
        EXPECT_EQ(texts("select Name from Skills where Name = ?", {fixed}).size(), 1u) << fixed;
}

TEST_F(ShippedRulesData, EveryWeaponIsASkillOfItsFamilyWithADescription) {
    // Sorted vectors rather than sets, so a weapon listed twice, in its table or among the skills,
    // also fails the comparison.
    const auto expectWeapons = [this](const std::string& table, const std::string& key, const std::string& family) {
        std::vector<std::string> weapons = texts("select " + key + " from " + table);
        std::vector<std::string> skills = texts("select Name from Skills where Special = ?", {family});
        std::sort(weapons.begin(), weapons.end());
        std::sort(skills.begin(), skills.end());
        EXPECT_EQ(weapons, skills) << table << " must describe each " << family << " skill once";
        // Every weapon row needs its own description.
        for (const Row& row : rows("select " + key + ", Description from " + table))
            EXPECT_FALSE(row[1].empty()) << "no description for " << row[0];
    };
    expectWeapons("Blades", "Blade", "Blade Combat");
    expectWeapons("Guns", "Gun", "Gun Combat");
}

TEST_F(ShippedRulesData, EveryEntryIsACharacteristicGainAGenericOrAKnownSkill) {
    const std::set<std::string> skills = asSet(texts("select Name from Skills"));
    const auto expectKnown = [&](const std::string& table, const std::string& key) {
        for (const Row& row : rows("select " + key + ", Roll, Skill from " + table)) {
            const std::string& entry = row[2];
            // An entry passes as a characteristic gain, as a generic a table may name, or as a
            // skill that is not itself a generic. So Blade Combat fails even though Skills lists
            // it.
            const bool known = isCharacteristicGain(entry) || kTableGenerics.count(entry) == 1 ||
                               (skills.count(entry) == 1 && kGenerics.count(entry) == 0);
            EXPECT_TRUE(known) << table << " " << row[0] << " roll " << row[1] << ": '" << entry << "'";
        }
    };
    // Both tables have Roll and Skill columns and key their rows by a column of their own name.
    expectKnown("ZelvarSkills", "Category");
    expectKnown("Schools", "School");
}

TEST_F(ShippedRulesData, PrintedTablesAreStoredAsPrintedWithAbbreviationsWrittenOut) {
    // Entries are listed in Roll order, 1 to 10. Repeats such as the two Gun Combat rows belong to
    // the printed table.
    const std::map<std::string, std::vector<std::string>> printed = {
        {"Zelvar Life",
         {"+1 Str", "Gambling", "Gun Combat", "Carousing", "Gun Combat", "Brawling", "+1 Edu", "+1 Str", "+1 End",
          "+1 Dex"}},
        {"Field Service",
         {"Jack-of-all-Trades", "+1 Edu", "Gun Combat", "Carousing", "Gun Combat", "Gambling", "+1 Edu",
          "Jack-of-all-Trades", "Streetwise", "+1 Int"}},
        {"Bureaucracy",
         {"+1 Int", "Gambling", "Carousing", "+1 Edu", "Computer", "Vehicle", "+1 Int", "+1 Edu", "Streetwise",
          "+1 Int"}},
        {"Admin Rank",
         {"Administration", "Administration", "Computer", "Vacc Suit", "Gun Combat", "Space", "Liaison", "+1 Edu",
          "Leader", "+1 Soc"}},
    };
    // Only these four categories are pinned entry by entry; the office tables and Mission are
    // covered by the general checks.
    for (const auto& [table, entries] : printed)
        EXPECT_EQ(texts("select Skill from ZelvarSkills where Category = ? order by Roll", {table}), entries) << table;

    // rows() reads every column as text, hence "1" rather than 1.
    EXPECT_EQ(rows("select Roll, Benefit from Material order by Roll"), (std::vector<Row>{{"1", "Low Passage"},
                                                                                          {"2", "+2 Int"},
                                                                                          {"3", "+2 Edu"},
                                                                                          {"4", "Blade"},
                                                                                          {"5", "Gun"},
                                                                                          {"6", "Zelvar Ship"}}));
    // Cash covers rolls 1 to 7 exactly, and its benefits must be stored as integers in this order.
    expectRollsExactly(integers("select Roll from Cash"), 1, 7, "Cash");
    EXPECT_EQ(integers("select Benefit from Cash order by Roll"),
              (std::vector<int>{20000, 20000, 30000, 30000, 50000, 50000, 50000}));
}

}  // namespace
