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
using namespace zv::store;

namespace {

class StoreKinds : public test::CoreFixture {
protected:
    // Runs `steps` in a session of its own on `store` and returns everything
    // they read, the log and the rows the store ends with.
    std::vector<std::string> play(std::unique_ptr<store::StorePort> store,
                                  const std::function<void(Session&, std::vector<std::string>&)>& steps) {
        Session own(std::move(store), rulesPath.string());
        own.plain().failures.echo = false;
        std::vector<std::string> seen;
        steps(own, seen);
        seen.push_back("log:" + Module1::LogText(own));
        const std::optional<store::StoreContents> rows = own.store().contents();
        if (!rows) return {"no rows"};
        for (const auto& row : rows->integers) seen.push_back(row.key + "=" + std::to_string(row.value));
        for (const auto& row : rows->flags) seen.push_back(row.key + "=" + std::to_string(row.value));
        for (const auto& row : rows->texts) seen.push_back(row.key + "=" + row.value);
        for (const auto* list : {&rows->skills, &rows->benefits, &rows->assignments})
            for (const auto& entry : *list) seen.push_back(entry.name + "-" + std::to_string(entry.count));
        seen.push_back("resume:" + rows->resume.value_or("none"));
        for (const std::string& report : own.plain().failures.reports) seen.push_back("failure:" + report);
        return seen;
    }

    void expectAlike(const char* what, const std::function<void(Session&, std::vector<std::string>&)>& steps) {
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
        std::function<void(Session&, std::vector<std::string>&)> steps;
    } cases[] = {
        {"named values ignore ASCII case only; unknown names read as nothing and are not written",
         [](Session& s, std::vector<std::string>& seen) {
             SaveInt(s, "STRENGTH", 9);
             SaveInt(s, "NoSuchKey", 5);
             SaveBool(s, "administrator", true);
             SaveBool(s, "Strength", true);  // a flag of that name has no row
             SaveStr(s, "oFFICE", "Survey");
             SaveStr(s, "Offıce", "dotless");  // not an ASCII letter: another name
             seen.push_back(std::to_string(GetInt(s, "strength")) + std::to_string(GetInt(s, "NoSuchKey")) +
                            std::to_string(GetBool(s, "Administrator")) + std::to_string(GetBool(s, "Strength")) +
                            GetStr(s, "office") + "|" + GetStr(s, "Offıce") + "|" + GetStr(s, "Cash"));
             seen.push_back(std::to_string(store::findInt(s, "Nothing").has_value()) +
                            std::to_string(store::findBool(s, "college").value_or(true)) +
                            std::to_string(store::updateInt(s, "Age", 40)) + std::to_string(GetInt(s, "AGE")));
         }},
        {"lists keep the first spelling and first-added order; é and É are two names",
         [](Session& s, std::vector<std::string>& seen) {
             AddSkill(s, "Gun Combat");
             AddSkill(s, "Pilot");
             AddSkill(s, "gun combat");
             AddSkill(s, "Écu");
             AddSkill(s, "écu");
             AddSA(s, "Ship School");
             AddSA(s, "SHIP SCHOOL");
             AddBenefit(s, "Low Passage");
             AddBenefit(s, "low passage");
             seen.push_back(joined(GetSkills(s)) + joined(GetSAs(s)) + joined(GetBenefits(s)));
             seen.push_back(std::to_string(SkillLevel(s, "GUN COMBAT")) + std::to_string(SkillLevel(s, "Computer")) +
                            std::to_string(HasGambling(s)) + std::to_string(HasBenefit(s, "LOW PASSAGE")) +
                            std::to_string(HasBenefit(s, "Zelvar Ship")));
             AddSkill(s, "gambling");
             seen.push_back(std::to_string(HasGambling(s)));
         }},
        {"the ship at most once, whatever the spelling or the count",
         [](Session& s, std::vector<std::string>& seen) {
             AddBenefit(s, "zelvar ship");
             AddBenefit(s, "Zelvar Ship");
             store::addBenefitTimes(s, "ZELVAR SHIP", 3);
             store::addBenefitTimes(s, "Middle Passage", 4);
             seen.push_back(joined(GetBenefits(s)));
             DeleteBenefits(s);
             store::addBenefitTimes(s, "Zelvar Ship", 2);
             seen.push_back(joined(GetBenefits(s)));
         }},
        {"the limit line when the total reaches Intelligence plus Education, and held counts",
         [](Session& s, std::vector<std::string>& seen) {
             SaveInt(s, key::kIntelligence, 2);
             SaveInt(s, key::kEducation, 1);
             AddSkill(s, "Pilot");
             AddSkill(s, "Pilot");
             AddSkill(s, "Vacc Suit");  // 3: the line
             AddSkill(s, "Vacc Suit");  // 4: past it, no line
             DeleteSkills(s);
             store::addSkillTimes(s, "Pilot", 5);  // through the limit at once: the line
             store::addSkillTimes(s, "Pilot", INT_MAX);
             store::addSATimes(s, "Ship School", 0);
             seen.push_back(joined(GetSkills(s)) + joined(GetSAs(s)));
             SaveInt(s, key::kIntelligence, 0);
             SaveInt(s, key::kEducation, 0);
             DeleteSkills(s);
             CheckSkillLimit(s);  // a total of 0 meets a limit of 0
         }},
        {"an abandoned action leaves the store as it found it; a committed one keeps it",
         [](Session& s, std::vector<std::string>& seen) {
             {
                 store::Action kept(s);
                 AddSkill(s, "Pilot");
                 SaveInt(s, key::kCash, 100);
             }
             {
                 store::Action action(s);
                 SaveInt(s, key::kCash, 5000);
                 AddSkill(s, "Pilot");
                 AddBenefit(s, "Zelvar Ship");
                 DeleteSAs(s);
                 seen.push_back(std::to_string(store::actionInProgress(s)));
                 action.abandon();
             }
             seen.push_back(std::to_string(store::actionInProgress(s)) + std::to_string(GetInt(s, key::kCash)) +
                            joined(GetSkills(s)) + joined(GetBenefits(s)));
             AddSkill(s, "Pilot");  // the total is the store's again after the undo
             seen.push_back(std::to_string(s.store().skillTotal()));
             // Names the undone action added are new again, and one it had
             // counted up is found where it was.
             AddBenefit(s, "zelvar ship");
             AddSkill(s, "PILOT");
             seen.push_back(joined(GetBenefits(s)) + joined(GetSkills(s)) + std::to_string(SkillLevel(s, "pilot")));
         }},
        {"a value saved again as it is, one changed in letter case only, and empty lists emptied",
         [](Session& s, std::vector<std::string>& seen) {
             SaveInt(s, key::kCash, 0);
             SaveInt(s, "cASH", 0);
             SaveBool(s, key::kCollege, false);
             SaveStr(s, key::kOffice, "Survey");
             SaveStr(s, key::kOffice, "Survey");
             SaveStr(s, key::kOffice, "SURVEY");  // another text: written
             DeleteSkills(s);
             DeleteBenefits(s);
             DeleteSAs(s);
             AddSkill(s, "Pilot");
             DeleteSkills(s);
             DeleteSkills(s);
             AddSkill(s, "Pilot");
             seen.push_back(std::to_string(GetInt(s, key::kCash)) + std::to_string(GetBool(s, key::kCollege)) +
                            GetStr(s, key::kOffice) + joined(GetSkills(s)) + std::to_string(s.store().skillTotal()));
         }},
        {"the resume record is kept, replaced and removed",
         [](Session& s, std::vector<std::string>& seen) {
             seen.push_back(store::readResume(s).value_or("none"));
             store::writeResume(s, "first");
             store::writeResume(s, "second");
             seen.push_back(store::readResume(s).value_or("none"));
             store::clearResume(s);
             seen.push_back(store::readResume(s).value_or("none"));
             store::writeResume(s, "kept");
         }},
    };
    for (const auto& c : cases) expectAlike(c.what, c.steps);
}

// Saving the values the file already holds and emptying lists that are
// empty write no page: an action of nothing else adds nothing to the file's
// write-ahead log. A change still does.
TEST_F(StoreKinds, UnchangedValuesAndEmptyListsWriteNoPage) {
    using namespace Module1;
    SaveStr(session, key::kOffice, "Survey");  // the store is open and its log begun
    const std::filesystem::path log = storePath.string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(log));
    const auto logged = std::filesystem::file_size(log);
    {
        store::Action unchanged(session);
        for (const char* name : key::kIntegers) SaveInt(session, name, GetInt(session, name));
        for (const char* name : key::kFlags) SaveBool(session, name, GetBool(session, name));
        SaveStr(session, key::kOffice, "Survey");
        DeleteSkills(session);
        DeleteBenefits(session);
        DeleteSAs(session);
        ASSERT_TRUE(unchanged.commit());
    }
    EXPECT_EQ(std::filesystem::file_size(log), logged);
    {
        store::Action changed(session);
        SaveStr(session, key::kOffice, "survey");
        ASSERT_TRUE(changed.commit());
    }
    EXPECT_GT(std::filesystem::file_size(log), logged);
    EXPECT_EQ(GetStr(session, key::kOffice), "survey");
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

    Module1::SaveInt(session, key::kCash, 1234);
    Module1::AddSkill(session, "Pilot");
    Module1::AddBenefit(session, "Low Passage");
    store::writeResume(session, "a record");
    const std::optional<store::StoreContents> rows = session.store().contents();
    ASSERT_TRUE(rows.has_value()) << (failures().empty() ? "" : failures().front());
    store::PlainStore copy(*rows);
    EXPECT_EQ(copy.contents(), rows);
    EXPECT_EQ(copy.findInt("cash"), 1234);
    EXPECT_EQ(copy.findEntry(store::List::Skills, "PILOT"), (store::Entry{"Pilot", 1}));
    EXPECT_EQ(copy.skillTotal(), 1);
    EXPECT_TRUE(failures().empty());
}

}  // namespace
