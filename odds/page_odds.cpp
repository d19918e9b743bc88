// The questions asked on each page, each answered by walking the dice of the
// page's own Continue (or the rule it calls) on the scratch copy. A later
// roll's chance is walked after one path that passed the earlier one: here
// an earlier roll only decides whether a later one happens at all.
#include "odds/page_odds.hpp"

#include <cmath>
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

std::function<void(Wizard&)> pick(ChoiceGroup group, int index) {
    return [group, index](Wizard& w) {
        w.choose(group, index);
        w.pressContinue();
    };
}

std::function<void(Wizard&)> tick(CheckBox box, bool checked) {
    return [box, checked](Wizard& w) {
        w.setChecked(box, checked);
        w.pressContinue();
    };
}

std::function<bool(const PathEnd&)> logs(const std::string& line) {
    return [line](const PathEnd& end) { return end.containsLine(line); };
}

void collegePage(ScratchRun& run, PageOdds& odds) {
    const Walked admitted = run.walk({}, 2, pick(ChoiceGroup::College, 0), logs("Admitted to College"));
    double graduated = 0, honours = 0;
    if (!admitted.successDice.empty()) {
        const Walked passed = run.walk(admitted.successDice, 2, pick(ChoiceGroup::College, 0), [](const PathEnd& end) {
            return !end.containsLine("Failed to graduate from College");
        });
        graduated = admitted.chance * passed.chance;
        if (!passed.successDice.empty())
            honours = graduated * run.walk(passed.successDice, 2, pick(ChoiceGroup::College, 0),
                                           logs("Graduated from College with honors"))
                                      .chance;
    }
    const std::string college = "admission " + percent(admitted.chance) + ", graduation " + percent(graduated) +
                                ", honours " + percent(honours);
    odds.controls.push_back({ChoiceGroup::College,
                             0,
                             std::nullopt,
                             "College: " + college,
                             {{"admission", admitted.chance}, {"graduation", graduated}, {"honours", honours}}});

    const Walked failed = run.walk({}, 2, pick(ChoiceGroup::College, 1), logs("Failed enlistment attempt"));
    double drafted = 0;
    if (!failed.successDice.empty())
        drafted = run.walk(failed.successDice, 1, pick(ChoiceGroup::College, 1), logs("Drafted into Zelvars")).chance;
    const std::string enlist = "enlistment " + percent(1 - failed.chance) + ", if it fails drafted " + percent(drafted);
    odds.controls.push_back({ChoiceGroup::College,
                             1,
                             std::nullopt,
                             "Enlistment: " + enlist,
                             {{"enlistment", 1 - failed.chance}, {"drafted if it fails", drafted}}});
    odds.line =
        "Odds: " + college + " \u00b7 enlistment " + percent(1 - failed.chance) + ", else drafted " + percent(drafted);
}

// Survival, injury, promotion and skill for the duty the roll gives, with
// and without the +2 option.
struct DutyChances {
    double survive = 0, injured = 0, promotion = 0, skill = 0, transfer = 0;
};

DutyChances dutyAhead(ScratchRun& run, bool plusTwo, std::map<std::string, DutyChances>& byDuty) {
    DutyChances total;
    std::map<std::string, double> duties;
    run.eachPath({}, 2, tick(CheckBox::DutyDM, plusTwo),
                 [&duties](const PathEnd&, double chance) { duties[Module1::Term().dutyAssignment] += chance; });
    for (const auto& entry : duties) {
        // Named, not a structured binding: the lambdas below capture it.
        const std::string& duty = entry.first;
        const double share = entry.second;
        if (duty == "Transfer" || duty.empty()) {
            total.transfer += share;
            continue;
        }
        auto found = byDuty.find(duty);
        if (found == byDuty.end()) {
            const std::string office = ports().header->text(HeaderField::Office);
            DutyChances c;
            const auto survival =
                run.distribution(2, [&] { return std::to_string(Module1::GetSurvival(office, duty)); });
            for (const auto& [result, chance] : survival) {
                if (result != "0") c.survive += chance;
                if (result == "-1") c.injured += chance;
            }
            c.promotion = run.expected(2, [&] { return Module1::GetPromotion(office, duty) ? 1.0 : 0.0; });
            c.skill = run.expected(2, [&] { return Module1::GetSkill(office, duty) ? 1.0 : 0.0; });
            found = byDuty.emplace(duty, c).first;
        }
        total.survive += share * found->second.survive;
        total.injured += share * found->second.injured;
        total.promotion += share * found->second.promotion;
        total.skill += share * found->second.skill;
    }
    return total;
}

std::string dutyText(const DutyChances& c) {
    std::string text = "survival " + percent(c.survive) + " (injured " + percent(c.injured) + "), promotion " +
                       percent(c.promotion) + ", skill " + percent(c.skill);
    if (c.transfer > 0) text += ", transfer offer " + percent(c.transfer);
    return text;
}

void dutyPage(ScratchRun& run, PageOdds& odds) {
    std::map<std::string, DutyChances> byDuty;
    const DutyChances plain = dutyAhead(run, false, byDuty), plusTwo = dutyAhead(run, true, byDuty);
    const std::string without = dutyText(plain), with = dutyText(plusTwo);
    std::map<std::string, double> figures;
    for (const auto& [prefix, c] : {std::pair{"", plain}, std::pair{"with +2 ", plusTwo}}) {
        figures[std::string(prefix) + "survival"] = c.survive;
        figures[std::string(prefix) + "injury"] = c.injured;
        figures[std::string(prefix) + "promotion"] = c.promotion;
        figures[std::string(prefix) + "skill"] = c.skill;
        figures[std::string(prefix) + "transfer"] = c.transfer;
    }
    odds.controls.push_back(
        {std::nullopt, -1, CheckBox::DutyDM, "Without +2: " + without + "\nWith +2: " + with, figures});
    // Short enough for the strip: the two cases side by side, the words once.
    odds.line = "Odds: survival " + percent(plain.survive) + " (injured " + percent(plain.injured) + "), promotion " +
                percent(plain.promotion) + ", skill " + percent(plain.skill) +
                " \u00b7 with +2: " + percent(plusTwo.survive) + " (" + percent(plusTwo.injured) + "), " +
                percent(plusTwo.promotion) + ", " + percent(plusTwo.skill);
}

void reenlistPage(ScratchRun& run, PageOdds& odds, const Wizard& wizard) {
    std::string line;
    if (wizard.state().reenlist.isEnabled(0)) {
        const Walked forced = run.walk({}, 2, pick(ChoiceGroup::Reenlist, 0), logs("Forced to muster out"));
        const std::string text =
            "reenlistment " + percent(1 - forced.chance) + ", forced to muster out " + percent(forced.chance);
        odds.controls.push_back({ChoiceGroup::Reenlist,
                                 0,
                                 std::nullopt,
                                 "Attempt Reenlistment: " + text,
                                 {{"reenlistment", 1 - forced.chance}, {"forced to muster out", forced.chance}}});
        line = text;
    }
    const Walked denied = run.walk({}, 2, pick(ChoiceGroup::Reenlist, 1), logs("Mustering out denied"));
    const std::string text = "mustering out denied " + percent(denied.chance);
    odds.controls.push_back(
        {ChoiceGroup::Reenlist, 1, std::nullopt, "Muster Out: " + text, {{"mustering out denied", denied.chance}}});
    odds.line = "Odds: " + (line.empty() ? text : line + "; " + text);
}

void reassignPage(ScratchRun& run, PageOdds& odds) {
    const Walked moved = run.walk({}, 2, tick(CheckBox::OfficeReassign, true),
                                  [](const PathEnd& end) { return end.wizard.page() == Page::OfficeConfirm; });
    const std::string text = "another office offered " + percent(moved.chance);
    odds.controls.push_back(
        {std::nullopt, -1, CheckBox::OfficeReassign, "Reassignment: " + text, {{"another office", moved.chance}}});
    odds.line = "Odds: " + text;
}

void musterPage(ScratchRun& run, PageOdds& odds) {
    const double cash = run.expected(1, [] { return static_cast<double>(Module1::GetCashBenefit()); });
    const std::map<std::string, double> material = run.distribution(1, [] { return Module1::GetMaterialBenefit(); });
    std::string table;
    for (const auto& [benefit, chance] : material)
        table +=
            (table.empty() ? "" : ", ") + (benefit.empty() ? std::string("nothing") : benefit) + " " + percent(chance);
    const std::string cashText = "expected Cr" + std::to_string(std::lround(cash)) + " a roll";
    odds.controls.push_back({ChoiceGroup::Muster, 0, std::nullopt, "Material table: " + table,
                             std::map<std::string, double>(material.begin(), material.end())});
    odds.controls.push_back(
        {ChoiceGroup::Muster, 1, std::nullopt, "Cash table: " + cashText, {{"expected cash", cash}}});
    odds.line = "Odds: cash " + cashText + "; material " + table;
}

}  // namespace

PageOdds oddsForPage(const Wizard& wizard) {
    PageOdds odds;
    const Page page = wizard.page();
    // Page 0 before the first Roll has no character to work odds out for.
    const bool rolled = !wizard.enabledChoices(ChoiceGroup::College).empty();
    const bool rolls = (page == Page::College && wizard.state().collegePlacardVisible && rolled) ||
                       page == Page::DutyDM || page == Page::Reenlist || page == Page::OfficeReassign ||
                       page == Page::Muster;
    if (!rolls) return odds;
    ScratchRun run(wizard);
    if (!run.ok()) return odds;
    switch (page) {
        case Page::College: collegePage(run, odds); break;
        case Page::DutyDM: dutyPage(run, odds); break;
        case Page::Reenlist: reenlistPage(run, odds, wizard); break;
        case Page::OfficeReassign: reassignPage(run, odds); break;
        case Page::Muster: musterPage(run, odds); break;
        default: break;
    }
    // Odds worked out on a copy that failed half-way are not shown at all.
    if (!run.ok()) return PageOdds{};
    return odds;
}

}  // namespace zv::odds
