// Thousands of seeded careers as the batch generator plays them, each checked
// against what the rules allow: values in range, age against years served,
// terms, benefit rolls, every log line one of the log's forms, and every page
// change one the wizard lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "batch/career_maker.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/plain_store.hpp"
#include "store/resource_files.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "tests/core/batch_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;
using namespace zv::test::batch;
using zv::batch::CareerEnd;

namespace {

// On the batch's own kind of store: a plain one in memory.
class CareerProperties : public CoreFixture {
protected:
    std::optional<Session> plain;

    void SetUp() override {
        CoreFixture::SetUp();
        plain.emplace(std::make_unique<store::PlainStore>(), rulesPath.string());
        plain->plain().failures.echo = false;
        plain->setDice(&dice);
    }
    void TearDown() override {
        plain.reset();
        CoreFixture::TearDown();
    }
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What is wrong with the character now in the store, empty when nothing.
std::vector<std::string> problems(Session& session, CareerEnd end, const std::vector<std::string>& lines,
                                  const LineForms& forms) {
    using namespace Module1;
    std::vector<std::string> found;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) found.push_back(what);
    };

    for (const std::string& line : lines) {
        expect(!line.empty(), "an empty log line");
        expect(forms.matches(line), "a line of no known form: \"" + line + "\"");
    }

    // Characteristics 0 to 15; Education may pass 15 only by the college's
    // gain, and then no further.
    int rolledEducation = 0, collegeGain = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (startsWith(lines[i], "Education=")) rolledEducation = std::stoi(lines[i].substr(10), nullptr, 16);
        if (startsWith(lines[i], "Graduated from College") && i + 1 < lines.size() && startsWith(lines[i + 1], "Edu +"))
            collegeGain = std::stoi(lines[i + 1].substr(5));
    }
    const bool graduated = has(lines, "Graduated from College") || has(lines, "Graduated from College with honors");
    for (const char* key : {key::kStrength, key::kDexterity, key::kEndurance, key::kIntelligence, key::kSocial})
        expect(GetInt(session, key) >= 0 && GetInt(session, key) <= 15,
               std::string(key) + " " + std::to_string(GetInt(session, key)));
    const int education = GetInt(session, key::kEducation);
    const int educationLimit = graduated ? std::max(15, rolledEducation + collegeGain) : 15;
    expect(education >= 0 && education <= educationLimit, "Education " + std::to_string(education));
    expect(education <= 16, "Education " + std::to_string(education) + ", past the one step college may add");
    expect(GetInt(session, key::kRank) >= 0 && GetInt(session, key::kRank) <= 9,
           "rank " + std::to_string(GetInt(session, key::kRank)));
    expect(GetInt(session, key::kAge) >= 18, "age " + std::to_string(GetInt(session, key::kAge)));

    // Years served: four for a college degree, one for a failed college
    // year, and one for every assignment begun in service, except the one
    // the character died in. The term lines must follow each other: the next
    // assignment of the term, or assignment 1 of the next after the fourth.
    int years = graduated ? 4 : has(lines, "Failed to graduate from College") ? 1 : 0;
    int lastTerm = 0, lastAssignment = 0;
    for (const std::string& line : lines) {
        int term = 0, assignment = 0;
        if (std::sscanf(line.c_str(), "Term %d Assignment %d", &term, &assignment) != 2 || term == 0) continue;
        ++years;
        const bool first = lastTerm == 0 && term == 1 && (assignment == 1 || assignment == 2);
        const bool next = (term == lastTerm && assignment == lastAssignment + 1) ||
                          (term == lastTerm + 1 && assignment == 1 && lastAssignment == 4);
        expect(first || next, "term line out of order: " + line);
        lastTerm = term;
        lastAssignment = assignment;
    }
    if (end == CareerEnd::Died) --years;
    expect(GetInt(session, key::kAge) == 18 + years,
           "age " + std::to_string(GetInt(session, key::kAge)) + " after " + std::to_string(years) + " years");

    // Terms: none without service; 1 to 8 with it, the eighth only by a
    // refused muster-out (reenlistment closes after the seventh).
    const int terms = GetInt(session, key::kTerm);
    if (end == CareerEnd::FailedDraft) {
        expect(terms == 0, "terms without service: " + std::to_string(terms));
    } else {
        expect(terms >= 1 && terms <= 8, "terms " + std::to_string(terms));
        if (terms == 8) expect(has(lines, "Mustering out denied"), "an eighth term without a refused muster-out");
    }

    // Benefit rolls, counted from the log after leaving the service: one per
    // cash, named benefit, weapon or weapon skill line, one per two
    // characteristic lines ("+2 Int" is two steps).
    static const std::set<std::string> kLeaving{"Mustered out due to low rank", "Mustered out due to age",
                                                "Forced to muster out", "Mustering out of service"};
    auto leaving = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return kLeaving.count(l); });
    if (end != CareerEnd::Completed) {
        expect(leaving == lines.end(), "left the service without mustering out");
        return found;
    }
    expect(leaving != lines.end(), "mustered out without a line saying so");
    int rolls = 0, cashRolls = 0, steps = 0;
    for (auto it = leaving == lines.end() ? lines.end() : leaving + 1; it != lines.end(); ++it) {
        const std::string& line = *it;
        const std::string weaponSkill = line.size() > 3 ? line.substr(0, line.size() - 3) : "";
        if (startsWith(line, "Cash benefit: CR"))
            ++rolls, ++cashRolls;
        else if (startsWith(line, "Benefit: ") || startsWith(line, "Weapon: "))
            ++rolls;
        else if (line == "Int +1" || line == "Edu +1")
            ++steps;
        else if (forms.names("weapon").count(weaponSkill) && line.substr(weaponSkill.size()) == " +1")
            ++rolls;
        else
            expect(line == "Zelvar Ship already earned" || line == "***Max Skill Level Limit Reached!***",
                   "unexpected line while mustering out: " + line);
    }
    expect(steps % 2 == 0, "half a characteristic benefit");
    rolls += steps / 2;
    const int bonus = GetBool(session, key::kAdministrator) ? (GetInt(session, key::kRank) >= 4 ? 2 : 1) : 0;
    expect(rolls == terms + bonus, "benefit rolls " + std::to_string(rolls) + ", not " + std::to_string(terms) +
                                       " terms + " + std::to_string(bonus));
    expect(cashRolls <= 3, "cash rolls " + std::to_string(cashRolls));
    return found;
}

// Watches the page changes of a wizard and keeps those the wizard does not
// list as one page leading to another. A Roll shows the college page from
// anywhere, so the changes from a reset until the college page shows are not
// checked.
class PageChangeWatch {
public:
    explicit PageChangeWatch(Wizard& wizard) : wizard_(wizard) {
        wizard_.beforeReset = [this] { rolling_ = true; };
        wizard_.onChange = [this] { changed(); };
    }
    ~PageChangeWatch() {
        wizard_.onChange = nullptr;
        wizard_.beforeReset = nullptr;
    }
    PageChangeWatch(const PageChangeWatch&) = delete;
    PageChangeWatch& operator=(const PageChangeWatch&) = delete;

    const std::set<std::pair<int, int>>& unlisted() const { return unlisted_; }

private:
    void changed() {
        const Page now = wizard_.page();
        if (rolling_) {
            rolling_ = now != Page::College;
        } else if (now != last_ && !canLeadTo(last_, now)) {
            unlisted_.insert({pageIndex(last_), pageIndex(now)});
        }
        last_ = now;
    }

    Wizard& wizard_;
    Page last_ = Page::College;
    bool rolling_ = true;
    std::set<std::pair<int, int>> unlisted_;
};

TEST_F(CareerProperties, ThousandsOfSeededCareersKeepTheRules) {
    const LineForms forms(rulesPath);
    zv::batch::CareerMaker maker(*plain);
    // The maker's wizard is the one the run plays; only its hooks are set.
    PageChangeWatch pageChanges(const_cast<Wizard&>(maker.wizard()));
    std::map<CareerEnd, int> ends;
    int administratorsMustered = 0, failedCareers = 0, careers = 0;
    for (int index = 1; index <= 3000 && failedCareers < 5; ++index, ++careers) {
        const CareerEnd end = maker.make(20240611, static_cast<std::uint64_t>(index));
        ++ends[end];
        std::vector<std::string> wrong;
        if (end == CareerEnd::Stuck)
            wrong.push_back("stuck on page " + std::to_string(pageIndex(maker.wizard().page())));
        if (!zv::batch::careerOver(maker.wizard())) wrong.push_back("the career never ended");
        if (end == CareerEnd::Completed &&
            (maker.wizard().page() != Page::Final || maker.wizard().state().totalRolls != 0))
            wrong.push_back("mustered out with benefit rolls left, or not on the final page");
        for (const std::string& report : plain->plain().failures.reports) wrong.push_back("database error: " + report);
        const std::vector<std::string> lines = splitLines(Module1::LogText(*plain));
        if (wrong.empty()) wrong = problems(*plain, end, lines, forms);
        if (end == CareerEnd::Completed && Module1::GetBool(*plain, key::kAdministrator)) ++administratorsMustered;
        if (wrong.empty()) continue;
        ++failedCareers;
        std::string report = "career " + std::to_string(index) + ":";
        for (const std::string& w : wrong) report += "\n  " + w;
        ADD_FAILURE() << report << "\nlog:\n" << Module1::LogText(*plain);
    }
    // Every way a career can end came up, and the administrators' extra rolls.
    EXPECT_GT(ends[CareerEnd::Completed], 0);
    EXPECT_GT(ends[CareerEnd::Died], 0);
    EXPECT_GT(ends[CareerEnd::FailedDraft], 0);
    EXPECT_GT(administratorsMustered, 0);
    EXPECT_GT(ends[CareerEnd::Completed], careers / 6) << "most careers reach the mustering-out page";
    const auto& unlisted = pageChanges.unlisted();
    EXPECT_TRUE(unlisted.empty()) << unlisted.size() << " page changes missing from kPageTransitions, first "
                                  << (unlisted.empty() ? 0 : unlisted.begin()->first) << " -> "
                                  << (unlisted.empty() ? 0 : unlisted.begin()->second);
}

}  // namespace
