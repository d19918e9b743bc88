// The plain store answers as the file store does: the same operations on a
// fresh copy of chardata.rsd and on a fresh plain store give the same values,
// lists, log lines and rows, including where letter case, order, limits and
// unknown names are concerned.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>

#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/file_store.hpp"
#include "store/plain_store.hpp"
#include "store/resume_store.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;

namespace {

class StoreKinds : public test::CoreFixture {
protected:
    // Runs `steps` in a session of its own on `store` and returns everything
    // they read, the log and the rows the store ends with.
    std::vector<std::string> play(std::unique_ptr<store::StorePort> store,
                                  const std::function<void(std::vector<std::string>&)>& steps) {
        Session own(std::move(store), rulesPath.string());
        SessionScope scope(own);
        plainFailures().echo = false;
        std::vector<std::string> seen;
        steps(seen);
        seen.push_back("log:" + Module1::LogText());
        const std::optional<store::StoreContents> rows = store::port().contents();
        if (!rows) return {"no rows"};
        for (const auto& row : rows->integers) seen.push_back(row.key + "=" + std::to_string(row.value));
        for (const auto& row : rows->flags) seen.push_back(row.key + "=" + std::to_string(row.value));
        for (const auto& row : rows->texts) seen.push_back(row.key + "=" + row.value);
        for (const auto* list : {&rows->skills, &rows->benefits, &rows->assignments})
            for (const auto& entry : *list) seen.push_back(entry.name + "-" + std::to_string(entry.count));
        seen.push_back("resume:" + rows->resume.value_or("none"));
        for (const std::string& report : plainFailures().reports) seen.push_back("failure:" + report);
        return seen;
    }

    void expectAlike(const char* what, const std::function<void(std::vector<std::string>&)>& steps) {
        // A fresh copy of the shipped store for each case.
        const std::filesystem::path file = folder / ("case-" + std::to_string(++cases_) + ".rsd");
        std::filesystem::copy_file(std::filesystem::path(ZELVARS_TEST_RESOURCES) / "chardata.rsd", file);
        const auto onFile = play(std::make_unique<store::FileStore>(file.string()), steps);
        const auto plain = play(std::make_unique<store::PlainStore>(), steps);
        EXPECT_EQ(onFile, plain) << what;
    }

private:
    int cases_ = 0;
};

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& text : texts) all += text + ";";
    return all;
}

TEST_F(StoreKinds, TheSameOperationsGiveTheSameAnswers) {
    using namespace Module1;
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> steps;
    } cases[] = {
        {"named values ignore ASCII case only; unknown names read as nothing and are not written",
         [](std::vector<std::string>& seen) {
             SaveInt("STRENGTH", 9);
             SaveInt("NoSuchKey", 5);
             SaveBool("administrator", true);
             SaveBool("Strength", true);  // a flag of that name has no row
             SaveStr("oFFICE", "Survey");
             SaveStr("Offıce", "dotless");  // not an ASCII letter: another name
             seen.push_back(std::to_string(GetInt("strength")) + std::to_string(GetInt("NoSuchKey")) +
                            std::to_string(GetBool("Administrator")) + std::to_string(GetBool("Strength")) +
                            GetStr("office") + "|" + GetStr("Offıce") + "|" + GetStr("Cash"));
             seen.push_back(std::to_string(store::findInt("Nothing").has_value()) +
                            std::to_string(store::findBool("college").value_or(true)) +
                            std::to_string(store::updateInt("Age", 40)) + std::to_string(GetInt("AGE")));
         }},
        {"lists keep the first spelling and first-added order; é and É are two names",
         [](std::vector<std::string>& seen) {
             AddSkill("Gun Combat");
             AddSkill("Pilot");
             AddSkill("gun combat");
             AddSkill("Écu");
             AddSkill("écu");
             AddSA("Ship School");
             AddSA("SHIP SCHOOL");
             AddBenefit("Low Passage");
             AddBenefit("low passage");
             seen.push_back(joined(GetSkills()) + joined(GetSAs()) + joined(GetBenefits()));
             seen.push_back(std::to_string(SkillLevel("GUN COMBAT")) + std::to_string(SkillLevel("Computer")) +
                            std::to_string(HasGambling()) + std::to_string(HasBenefit("LOW PASSAGE")) +
                            std::to_string(HasBenefit("Zelvar Ship")));
             AddSkill("gambling");
             seen.push_back(std::to_string(HasGambling()));
         }},
        {"the ship at most once, whatever the spelling or the count",
         [](std::vector<std::string>& seen) {
             AddBenefit("zelvar ship");
             AddBenefit("Zelvar Ship");
             store::addBenefitTimes("ZELVAR SHIP", 3);
             store::addBenefitTimes("Middle Passage", 4);
             seen.push_back(joined(GetBenefits()));
             DeleteBenefits();
             store::addBenefitTimes("Zelvar Ship", 2);
             seen.push_back(joined(GetBenefits()));
         }},
        {"the limit line when the total reaches Intelligence plus Education, and held counts",
         [](std::vector<std::string>& seen) {
             SaveInt(key::kIntelligence, 2);
             SaveInt(key::kEducation, 1);
             AddSkill("Pilot");
             AddSkill("Pilot");
             AddSkill("Vacc Suit");  // 3: the line
             AddSkill("Vacc Suit");  // 4: past it, no line
             DeleteSkills();
             store::addSkillTimes("Pilot", 5);  // through the limit at once: the line
             store::addSkillTimes("Pilot", INT_MAX);
             store::addSATimes("Ship School", 0);
             seen.push_back(joined(GetSkills()) + joined(GetSAs()));
             SaveInt(key::kIntelligence, 0);
             SaveInt(key::kEducation, 0);
             DeleteSkills();
             CheckSkillLimit();  // a total of 0 meets a limit of 0
         }},
        {"an abandoned action leaves the store as it found it; a committed one keeps it",
         [](std::vector<std::string>& seen) {
             {
                 store::Action kept;
                 AddSkill("Pilot");
                 SaveInt(key::kCash, 100);
             }
             {
                 store::Action action;
                 SaveInt(key::kCash, 5000);
                 AddSkill("Pilot");
                 AddBenefit("Zelvar Ship");
                 DeleteSAs();
                 seen.push_back(std::to_string(store::actionInProgress()));
                 action.abandon();
             }
             seen.push_back(std::to_string(store::actionInProgress()) + std::to_string(GetInt(key::kCash)) +
                            joined(GetSkills()) + joined(GetBenefits()));
             AddSkill("Pilot");  // the total is the store's again after the undo
             seen.push_back(std::to_string(store::port().skillTotal()));
             // Names the undone action added are new again, and one it had
             // counted up is found where it was.
             AddBenefit("zelvar ship");
             AddSkill("PILOT");
             seen.push_back(joined(GetBenefits()) + joined(GetSkills()) + std::to_string(SkillLevel("pilot")));
         }},
        {"a value saved again as it is, one changed in letter case only, and empty lists emptied",
         [](std::vector<std::string>& seen) {
             SaveInt(key::kCash, 0);
             SaveInt("cASH", 0);
             SaveBool(key::kCollege, false);
             SaveStr(key::kOffice, "Survey");
             SaveStr(key::kOffice, "Survey");
             SaveStr(key::kOffice, "SURVEY");  // another text: written
             DeleteSkills();
             DeleteBenefits();
             DeleteSAs();
             AddSkill("Pilot");
             DeleteSkills();
             DeleteSkills();
             AddSkill("Pilot");
             seen.push_back(std::to_string(GetInt(key::kCash)) + std::to_string(GetBool(key::kCollege)) +
                            GetStr(key::kOffice) + joined(GetSkills()) + std::to_string(store::port().skillTotal()));
         }},
        {"the resume record is kept, replaced and removed",
         [](std::vector<std::string>& seen) {
             seen.push_back(store::readResume().value_or("none"));
             store::writeResume("first");
             store::writeResume("second");
             seen.push_back(store::readResume().value_or("none"));
             store::clearResume();
             seen.push_back(store::readResume().value_or("none"));
             store::writeResume("kept");
         }},
    };
    for (const auto& c : cases) expectAlike(c.what, c.steps);
}

// Saving the values the file already holds and emptying lists that are
// empty write no page: an action of nothing else adds nothing to the file's
// write-ahead log. A change still does.
TEST_F(StoreKinds, UnchangedValuesAndEmptyListsWriteNoPage) {
    using namespace Module1;
    SaveStr(key::kOffice, "Survey");  // the store is open and its log begun
    const std::filesystem::path log = storePath.string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(log));
    const auto logged = std::filesystem::file_size(log);
    {
        store::Action unchanged;
        for (const char* name : key::kIntegers) SaveInt(name, GetInt(name));
        for (const char* name : key::kFlags) SaveBool(name, GetBool(name));
        SaveStr(key::kOffice, "Survey");
        DeleteSkills();
        DeleteBenefits();
        DeleteSAs();
        ASSERT_TRUE(unchanged.commit());
    }
    EXPECT_EQ(std::filesystem::file_size(log), logged);
    {
        store::Action changed;
        SaveStr(key::kOffice, "survey");
        ASSERT_TRUE(changed.commit());
    }
    EXPECT_GT(std::filesystem::file_size(log), logged);
    EXPECT_EQ(GetStr(key::kOffice), "survey");
    EXPECT_TRUE(failures().empty());
}

// A fresh plain store holds what a new chardata.rsd holds, row for row, and
// a copy of a store holds the same rows.
TEST_F(StoreKinds, AFreshPlainStoreAndACopyHoldTheFilesRows) {
    {
        // A store of its own on the file: it holds the file while it lives.
        store::FileStore file(storePath.string());
        const std::optional<store::StoreContents> shipped = file.contents();
        ASSERT_TRUE(shipped.has_value());
        EXPECT_EQ(*shipped, store::freshContents());
    }

    Module1::SaveInt(key::kCash, 1234);
    Module1::AddSkill("Pilot");
    Module1::AddBenefit("Low Passage");
    store::writeResume("a record");
    const std::optional<store::StoreContents> rows = store::port().contents();
    ASSERT_TRUE(rows.has_value()) << (failures().empty() ? "" : failures().front());
    store::PlainStore copy(*rows);
    EXPECT_EQ(copy.contents(), rows);
    EXPECT_EQ(copy.findInt("cash"), 1234);
    EXPECT_EQ(copy.findEntry(store::List::Skills, "PILOT"), (store::Entry{"Pilot", 1}));
    EXPECT_EQ(copy.skillTotal(), 1);
    EXPECT_TRUE(failures().empty());
}

}  // namespace
