// The questions asked on each page, each answered by walking the dice of the
// page's own Continue (or the rule it calls) on the scratch copy. A later
// roll's chance is walked after one path that passed the earlier one: here
// an earlier roll only decides whether a later one happens at all.
#include "odds/page_odds.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "odds/scratch_run.hpp"
#include "rules/assignment.hpp"
#include "rules/benefits.hpp"
#include "rules/module_state.hpp"
#include "core/ports.hpp"

namespace zv::odds {

std::string percent(double chance) {
    if (chance <= 0) return "0%";
    if (chance >= 1 - 1e-12) return "100%";
    const long rounded = std::lround(chance * 100);
    if (rounded == 0) return "<1%";
    if (rounded == 100) return ">99%";
    return std::to_string(rounded) + "%";
}

namespace {

std::function<void(wizard::Wizard&)> pick(wizard::ChoiceGroup group, int index) {
    return [group, index](wizard::Wizard& w) {
        w.choose(group, index);
        w.pressContinue();
    };
}

std::function<void(wizard::Wizard&)> tick(wizard::CheckBox box, bool checked) {
    return [box, checked](wizard::Wizard& w) {
        w.setChecked(box, checked);
        w.pressContinue();
    };
}

std::function<bool(const PathEnd&)> logs(const std::string& line) {
    return [line](const PathEnd& end) { return end.containsLine(line); };
}

void collegePage(ScratchRun& run, PageOdds& odds) {
    const Walked admitted = run.walk({}, 2, pick(wizard::ChoiceGroup::College, 0), logs("Admitted to College"));
    double graduated = 0, honours = 0;
    if (!admitted.successDice.empty()) {
        const Walked passed =
            run.walk(admitted.successDice, 2, pick(wizard::ChoiceGroup::College, 0),
                     [](const PathEnd& end) { return !end.containsLine("Failed to graduate from College"); });
        graduated = admitted.chance * passed.chance;
        if (!passed.successDice.empty())
            honours = graduated * run.walk(passed.successDice, 2, pick(wizard::ChoiceGroup::College, 0),
                                           logs("Graduated from College with honors"))
                                      .chance;
    }
    // Graduation and honours count every try, admission included.
    const std::string college = "admission " + percent(admitted.chance) + "; in all: graduation " + percent(graduated) +
                                ", honours " + percent(honours);
    odds.controls.push_back({wizard::ChoiceGroup::College,
                             0,
                             std::nullopt,
                             "College: " + college,
                             {{"admission", admitted.chance}, {"graduation", graduated}, {"honours", honours}}});

    const Walked failed = run.walk({}, 2, pick(wizard::ChoiceGroup::College, 1), logs("Failed enlistment attempt"));
    double drafted = 0;
    if (!failed.successDice.empty())
        drafted =
            run.walk(failed.successDice, 1, pick(wizard::ChoiceGroup::College, 1), logs("Drafted into Zelvars")).chance;
    const std::string enlist =
        "enlistment " + percent(1 - failed.chance) + "; if it fails: drafted " + percent(drafted);
    odds.controls.push_back({wizard::ChoiceGroup::College,
                             1,
                             std::nullopt,
                             "Enlistment: " + enlist,
                             {{"enlistment", 1 - failed.chance}, {"drafted if it fails", drafted}}});
    odds.line = "Odds: " + college + " \u00b7 " + enlist;
}

// The year a Continue on the duty page starts, counted over every path of
// its dice: the duty, a transfer it may carry out at once (and the new
// office's duty), survival, promotion and the skill roll, each where the
// year itself rolls it and behind the same conditions.
struct DutyChances {
    double offer = 0;        // a transfer offered: the page then waits for the answer
    double transferred = 0;  // moved to the bureaucracy at once (an offer made before)
    double survive = 0, injured = 0;
    double promotion = 0, skill = 0;  // if the character survives
};

// What one path of the year did, read from the lines it logged.
struct YearPath {
    std::string duty;  // the lines up to the duty's own, a transfer's included
    bool died = false, injured = false, promoted = false, skill = false, transferred = false, school = false;
};

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool isSchoolLine(const std::string& line) {
    const std::string school = " School";
    return startsWith(line, "Assigned to ") && line.size() >= school.size() &&
           line.compare(line.size() - school.size(), school.size(), school) == 0;
}

YearPath readYear(const PathEnd& end) {
    YearPath year;
    bool dutyFound = false;
    for (const std::string& line : end.lines) {
        if (!dutyFound) {
            year.duty += line + '\n';
            if (startsWith(line, "Transferred to ")) year.transferred = true;
            dutyFound = startsWith(line, "Assigned to ") && !isSchoolLine(line);
            continue;
        }
        if (line == "Character suffered death") year.died = true;
        if (line == "Character injured") year.injured = true;
        // A school's commission raises the rank too; only the promotion
        // roll's comes before the school.
        if (isSchoolLine(line)) year.school = true;
        if (startsWith(line, "Promoted to ") && !year.school) year.promoted = true;
    }
    // The skill roll gave either the skill page or a school.
    year.skill = year.school ||
                 (!end.cut && end.wizard.page() == wizard::Page::Skill && !end.wizard.state().term.promotionSkill);
    return year;
}

// What of a path stopped part-way through the year can change what is still
// to come or the answer: the duty and what the year has given so far, the
// term's flags, and the level of the one skill a roll of the year reads
// (Pilot, for survival). Which other skills the year gave changes no roll
// of it, so paths that differ only there go on as one.
std::string standing(const PathEnd& end) {
    const YearPath year = readYear(end);
    const store::TermState& term = end.wizard.state().term;
    std::string text = year.duty + (year.died ? "d" : "-") + (year.injured ? "i" : "-") + (year.promoted ? "p" : "-") +
                       (year.transferred ? "t" : "-") + '\x1f' + std::to_string(wizard::pageIndex(end.wizard.page())) +
                       term.dutyAssignment + (term.transfer ? "T" : "-") + (term.promoted ? "P" : "-") +
                       (term.promotionSkill ? "S" : "-");
    for (const std::string& line : end.lines)
        if (startsWith(line, "Pilot")) text += '\x1f' + line;
    return text;
}

// The year without and with the +2, walked together: after the duty roll
// the two share every path that stands the same way.
std::array<DutyChances, 2> dutyAhead(ScratchRun& run) {
    struct Duty {
        double share = 0, survived = 0, promoted = 0, skill = 0;
    };
    std::array<std::map<std::string, Duty>, 2> duties;
    std::array<DutyChances, 2> totals;
    std::vector<std::function<void(wizard::Wizard&)>> years;
    for (const bool plusTwo : {false, true})
        years.push_back([plusTwo](wizard::Wizard& w) {
            w.setChecked(wizard::CheckBox::DutyDM, plusTwo);
            w.pressContinue();
            // A promotion that shows the skill page first (never an
            // administrator's): the year's own skill roll comes after it,
            // so the walk takes the first table there and goes on.
            for (int pages = 0; pages < 2 && w.page() == wizard::Page::Skill && w.state().term.promotionSkill;
                 ++pages) {
                int table = 0;
                while (table < 5 && !w.state().skill.isEnabled(table)) ++table;
                w.choose(wizard::ChoiceGroup::Skill, table);
                w.pressContinue();
            }
        });
    // Once a school is named the year's questions are answered.
    const auto settled = [](const PathEnd& end) { return readYear(end).school; };
    run.everyPath(years, standing, settled, [&](const PathEnd& end, size_t option, double chance) {
        DutyChances& total = totals[option];
        if (!end.cut && end.wizard.page() == wizard::Page::Transfer) {
            total.offer += chance;
            return;
        }
        const YearPath path = readYear(end);
        Duty& duty = duties[option][path.duty];
        duty.share += chance;
        if (path.transferred) total.transferred += chance;
        if (path.died) return;
        total.survive += chance;
        if (path.injured) total.injured += chance;
        duty.survived += chance;
        if (path.promoted) duty.promoted += chance;
        if (path.skill) duty.skill += chance;
    });
    for (size_t option = 0; option < totals.size(); ++option) {
        DutyChances& total = totals[option];
        // Chances of a year that runs on: an offer stops it for the user's answer.
        const double runsOn = 1 - total.offer;
        if (runsOn <= 1e-12) continue;
        total.survive /= runsOn;
        total.injured /= runsOn;
        total.transferred /= runsOn;
        // If the character survives: each duty's own chance given survival,
        // weighed by how often the year gives that duty.
        for (const auto& [lines, duty] : duties[option]) {
            if (duty.survived <= 0) continue;
            total.promotion += duty.share / runsOn * duty.promoted / duty.survived;
            total.skill += duty.share / runsOn * duty.skill / duty.survived;
        }
    }
    return totals;
}

// The same words on every page: a figure after "if …:" counts only the
// times that condition holds; every other figure counts every try.
std::string dutyText(const DutyChances& c) {
    std::string text;
    if (c.offer > 0) text += "transfer offer " + percent(c.offer) + "; if none: ";
    text += "survival " + percent(c.survive) + " (injured " + percent(c.injured) + ")";
    if (c.transferred > 0) text += ", transferred " + percent(c.transferred);
    text += "; if you survive: promotion " + percent(c.promotion) + ", skill " + percent(c.skill);
    return text;
}

void dutyPage(ScratchRun& run, PageOdds& odds) {
    const auto [plain, plusTwo] = dutyAhead(run);
    std::map<std::string, double> figures;
    for (const auto& [prefix, c] : {std::pair{"", plain}, std::pair{"with +2 ", plusTwo}}) {
        figures[std::string(prefix) + "survival"] = c.survive;
        figures[std::string(prefix) + "injury"] = c.injured;
        figures[std::string(prefix) + "promotion"] = c.promotion;
        figures[std::string(prefix) + "skill"] = c.skill;
        figures[std::string(prefix) + "transfer offer"] = c.offer;
        figures[std::string(prefix) + "transferred"] = c.transferred;
    }
    odds.controls.push_back({std::nullopt, -1, wizard::CheckBox::DutyDM,
                             "Without +2: " + dutyText(plain) + "\nWith +2: " + dutyText(plusTwo), figures});
    // Short enough for the strip: the two cases side by side, the words
    // once; the injury and a transfer made at once in the tooltip only.
    const auto strip = [](const DutyChances& c, bool words) {
        return (words ? "survival " : "") + percent(c.survive) + (words ? "; if you survive: promotion " : "; ") +
               percent(c.promotion) + (words ? ", skill " : ", ") + percent(c.skill);
    };
    const std::string offer = plain.offer > 0 ? "transfer offer " + percent(plain.offer) + "; if none: " : "";
    odds.line = "Odds: " + offer + strip(plain, true) + " \u00b7 with +2: " + strip(plusTwo, false);
}

void reenlistPage(ScratchRun& run, PageOdds& odds, const wizard::Wizard& wizard) {
    std::string line;
    if (wizard.state().reenlist.isEnabled(0)) {
        const Walked forced = run.walk({}, 2, pick(wizard::ChoiceGroup::Reenlist, 0), logs("Forced to muster out"));
        const std::string text =
            "reenlistment " + percent(1 - forced.chance) + ", forced to muster out " + percent(forced.chance);
        odds.controls.push_back({wizard::ChoiceGroup::Reenlist,
                                 0,
                                 std::nullopt,
                                 "Attempt Reenlistment: " + text,
                                 {{"reenlistment", 1 - forced.chance}, {"forced to muster out", forced.chance}}});
        line = text;
    }
    const Walked denied = run.walk({}, 2, pick(wizard::ChoiceGroup::Reenlist, 1), logs("Mustering out denied"));
    const std::string text = "mustering out denied " + percent(denied.chance);
    odds.controls.push_back({wizard::ChoiceGroup::Reenlist,
                             1,
                             std::nullopt,
                             "Muster Out: " + text,
                             {{"mustering out denied", denied.chance}}});
    odds.line = "Odds: " + (line.empty() ? text : line + "; " + text);
}

void reassignPage(ScratchRun& run, PageOdds& odds) {
    const Walked moved = run.walk({}, 2, tick(wizard::CheckBox::OfficeReassign, true),
                                  [](const PathEnd& end) { return end.wizard.page() == wizard::Page::OfficeConfirm; });
    const std::string text = "another office offered " + percent(moved.chance);
    odds.controls.push_back({std::nullopt,
                             -1,
                             wizard::CheckBox::OfficeReassign,
                             "Reassignment: " + text,
                             {{"another office", moved.chance}}});
    odds.line = "Odds: " + text;
}

void musterPage(ScratchRun& run, PageOdds& odds) {
    const double cash = run.expected(1, [&run] { return static_cast<double>(Module1::GetCashBenefit(run.session())); });
    const std::map<std::string, double> material =
        run.distribution(1, [&run] { return Module1::GetMaterialBenefit(run.session()); });
    std::string table;
    for (const auto& [benefit, chance] : material)
        table +=
            (table.empty() ? "" : ", ") + (benefit.empty() ? std::string("nothing") : benefit) + " " + percent(chance);
    const std::string cashText = "expected Cr" + std::to_string(std::lround(cash)) + " a roll";
    odds.controls.push_back({wizard::ChoiceGroup::Muster, 0, std::nullopt, "Material table: " + table,
                             std::map<std::string, double>(material.begin(), material.end())});
    odds.controls.push_back(
        {wizard::ChoiceGroup::Muster, 1, std::nullopt, "Cash table: " + cashText, {{"expected cash", cash}}});
    odds.line = "Odds: cash " + cashText + "; material " + table;
}

}  // namespace

PageOdds oddsForPage(const wizard::Wizard& wizard) {
    PageOdds odds;
    const wizard::Page page = wizard.page();
    // Page::College before the first Roll has no character to work odds out for.
    const bool rolled = !wizard.enabledChoices(wizard::ChoiceGroup::College).empty();
    const bool rolls = (page == wizard::Page::College && wizard.state().collegePlacardVisible && rolled) ||
                       page == wizard::Page::DutyDM || page == wizard::Page::Reenlist ||
                       page == wizard::Page::OfficeReassign || page == wizard::Page::Muster;
    if (!rolls) return odds;
    ScratchRun run(wizard);
    if (!run.ok()) return odds;
    switch (page) {
        case wizard::Page::College: collegePage(run, odds); break;
        case wizard::Page::DutyDM: dutyPage(run, odds); break;
        case wizard::Page::Reenlist: reenlistPage(run, odds, wizard); break;
        case wizard::Page::OfficeReassign: reassignPage(run, odds); break;
        case wizard::Page::Muster: musterPage(run, odds); break;
        default: break;
    }
    // Odds worked out on a copy that failed half-way are not shown at all.
    if (!run.ok()) return PageOdds{};
    return odds;
}

}  // namespace zv::odds
