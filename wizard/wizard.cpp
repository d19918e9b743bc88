// The wizard's dispatch: which control belongs to which page, what may be
// pressed now, and the page chain run when a page is shown.
#include "wizard/wizard.hpp"

#include <array>
#include <optional>
#include <ostream>
#include <utility>

#include "rules/module_state.hpp"
#include "rules/offices.hpp"
#include "core/ports.hpp"
#include "store/character_store.hpp"
#include "store/session.hpp"

namespace zv::wizard {

Wizard::Wizard(store::Session& session) : session_(session) {}

std::ostream& operator<<(std::ostream& out, Page page) { return out << pageIndex(page); }

void Wizard::restoreState(const WizardState& state) {
    s_ = state;
    useDiceOfCharacter();
    changed();
}

void Wizard::useDiceOfCharacter() {
    if (!tableDice) return;
    store::DiceSource& current = session_.dice();
    if (s_.dice.atTable) {
        if (&current == tableDice) return;
        ordinaryDice_ = &current;
        session_.setDice(tableDice);
    } else if (&current == tableDice) {
        session_.setDice(ordinaryDice_);
    }
}

const std::vector<std::string>& choiceCaptions(ChoiceGroup group) {
    static const std::vector<std::string> college{"College", "Enlistment"};
    // In the order of OfficeHonorsButton.
    static const std::vector<std::string> officeHonors{rules::kAdministration.name, rules::kDetachedDuty.name,
                                                       rules::kOperations.name, rules::kTechnicalServices.name};
    static const std::vector<std::string> skill{"Zelvar Life", "Field Service", "Bureaucracy", "Admin Rank",
                                                "Office Skills"};
    static const std::vector<std::string> reenlist{"Attempt Reenlistment", "Muster Out"};
    static const std::vector<std::string> muster{"Material Benefits", "Cash Allowances"};
    switch (group) {
        case ChoiceGroup::College: return college;
        case ChoiceGroup::OfficeHonors: return officeHonors;
        case ChoiceGroup::Skill: return skill;
        case ChoiceGroup::Reenlist: return reenlist;
        case ChoiceGroup::Muster: return muster;
    }
    return college;
}

Page pageOf(ChoiceGroup group) {
    switch (group) {
        case ChoiceGroup::College: return Page::College;
        case ChoiceGroup::OfficeHonors: return Page::OfficeHonors;
        case ChoiceGroup::Skill: return Page::Skill;
        case ChoiceGroup::Reenlist: return Page::Reenlist;
        case ChoiceGroup::Muster: return Page::Muster;
    }
    return Page::College;
}

Page pageOf(CheckBox box) {
    switch (box) {
        case CheckBox::DutyDM: return Page::DutyDM;
        case CheckBox::Transfer: return Page::Transfer;
        case CheckBox::OfficeReassign: return Page::OfficeReassign;
        case CheckBox::OfficeConfirm: return Page::OfficeConfirm;
    }
    return Page::DutyDM;
}

ChoiceSet& Wizard::set(ChoiceGroup group) {
    return const_cast<ChoiceSet&>(static_cast<const Wizard*>(this)->set(group));
}

const ChoiceSet& Wizard::set(ChoiceGroup group) const {
    switch (group) {
        case ChoiceGroup::College: return s_.college;
        case ChoiceGroup::OfficeHonors: return s_.officeHonors;
        case ChoiceGroup::Skill: return s_.skill;
        case ChoiceGroup::Reenlist: return s_.reenlist;
        case ChoiceGroup::Muster: return s_.muster;
    }
    return s_.college;
}

void Wizard::changed() {
    if (onChange) onChange();
}

std::optional<ChoiceGroup> Wizard::choiceGroupShowing() const {
    for (ChoiceGroup group : {ChoiceGroup::College, ChoiceGroup::OfficeHonors, ChoiceGroup::Skill,
                              ChoiceGroup::Reenlist, ChoiceGroup::Muster}) {
        if (pageOf(group) != s_.page) continue;
        if (group == ChoiceGroup::College && !s_.collegePlacardVisible) return std::nullopt;
        return group;
    }
    return std::nullopt;
}

std::optional<CheckBox> Wizard::checkBoxShowing() const {
    for (CheckBox box : {CheckBox::DutyDM, CheckBox::Transfer, CheckBox::OfficeReassign, CheckBox::OfficeConfirm})
        if (pageOf(box) == s_.page) return box;
    return std::nullopt;
}

std::vector<int> Wizard::enabledChoices(ChoiceGroup group) const {
    std::vector<int> result;
    const ChoiceSet& choices = set(group);
    for (int i = 0; i < static_cast<int>(choices.enabled.size()); ++i)
        if (choices.enabled[i]) result.push_back(i);
    return result;
}

bool Wizard::continueEnabledOn(Page page) const {
    switch (page) {
        case Page::College: return s_.collegeContinueEnabled;
        case Page::OfficeHonors: return s_.officeHonorsContinueEnabled;
        case Page::Skill: return s_.skillContinueEnabled;
        case Page::Reenlist: return s_.reenlistContinueEnabled;
        case Page::Muster: return s_.musterContinueEnabled;
        case Page::DutyDM:
        case Page::Transfer:
        case Page::OfficeReassign:
        case Page::OfficeConfirm: return true;
        case Page::AutoDuty:
        case Page::Events:
        case Page::Final: return false;  // no Continue on these pages
    }
    return false;
}

bool Wizard::continueEnabled() const {
    if (s_.page == Page::College && !s_.collegePlacardVisible) return false;
    return continueEnabledOn(s_.page);
}

void Wizard::choose(ChoiceGroup group, int index) {
    if (choiceGroupShowing() != group) return;
    ChoiceSet& choices = set(group);
    if (!choices.isEnabled(index)) return;
    choices.selected = index;
    // Choosing any button of a set enables its page's Continue, for good.
    switch (group) {
        case ChoiceGroup::College: s_.collegeContinueEnabled = true; break;
        case ChoiceGroup::OfficeHonors: s_.officeHonorsContinueEnabled = true; break;
        case ChoiceGroup::Skill: s_.skillContinueEnabled = true; break;
        case ChoiceGroup::Reenlist: s_.reenlistContinueEnabled = true; break;
        case ChoiceGroup::Muster: s_.musterContinueEnabled = true; break;
    }
    changed();
}

void Wizard::setChecked(CheckBox box, bool checked) {
    if (checkBoxShowing() != box) return;
    switch (box) {
        case CheckBox::DutyDM: s_.dutyDMChecked = checked; break;
        case CheckBox::Transfer: s_.transferChecked = checked; break;
        case CheckBox::OfficeReassign: s_.officeReassignChecked = checked; break;
        case CheckBox::OfficeConfirm: s_.officeConfirmChecked = checked; break;
    }
    changed();
}

namespace {

// What the screen showed before a user action that may be cancelled: the
// header's fields and the log, bold lines and all.
struct ScreenBefore {
    std::array<std::string, kHeaderFieldCount> header;
    int homeTechLevel = kNoHomeTechLevel;
    std::string log;
    std::vector<int> boldLines;

    static ScreenBefore capture(store::Session& session) {
        ScreenBefore screen;
        const Ports& p = session.ports();
        for (std::size_t i = 0; i < screen.header.size(); ++i)
            screen.header[i] = p.header->text(static_cast<HeaderField>(i));
        screen.homeTechLevel = p.header->homeTechLevel();
        screen.log = p.log->text();
        screen.boldLines = p.log->boldLineNumbers();
        return screen;
    }

    void putBack(store::Session& session) const {
        const Ports& p = session.ports();
        for (std::size_t i = 0; i < header.size(); ++i) {
            const auto field = static_cast<HeaderField>(i);
            if (p.header->text(field) != header[i]) p.header->setText(field, header[i]);
        }
        if (p.header->homeTechLevel() != homeTechLevel) p.header->setHomeTechLevel(homeTechLevel);
        if (p.log->text() != log || p.log->boldLineNumbers() != boldLines) {
            p.log->setText(log);
            p.log->setBoldLines(boldLines);
        }
    }
};

}  // namespace

void Wizard::runAction(const std::function<void()>& body) {
    // Indexed rather than referenced: a nested action may add a slot.
    const std::size_t depth = actionDepth_++;
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{actionDepth_};
    if (before_.size() <= depth) before_.emplace_back();
    before_[depth] = s_;
    // Only a click (not a step within one) can be cancelled, and only when
    // the dice may come from the user: then the screen is kept to put back.
    const bool outermost = !store::actionInProgress(session_);
    std::optional<ScreenBefore> screen;
    if (outermost && (tableDice || session_.dice().mayCancel())) {
        screen = ScreenBefore::capture(session_);
        resetInClick_ = false;
        (tableDice ? static_cast<store::DiceSource&>(*tableDice) : session_.dice()).startAction();
    }
    bool cancelled = false;
    {
        store::Action action(session_);
        // Only the action that commits tells beforeCommit; whatever ends it.
        struct Pending {
            bool& flag;
            const bool was;
            Pending(bool& f, bool outermost) : flag(f), was(f) { flag = was || outermost; }
            ~Pending() { flag = was; }
        } pending(commitPending_, outermost);
        try {
            body();
        } catch (const store::RollCancelled&) {
            if (!screen) throw;  // a step within a click: the click undoes it all
            action.abandon();
            cancelled = true;
        }
        if (outermost) {
            commitPending_ = false;
            if (!cancelled && beforeCommit) beforeCommit();
        }
        if (!cancelled && !action.commit()) {
            s_ = before_[depth];
            changed();
        }
    }
    if (cancelled) {
        // Told once the transaction is over, so what follows a change (the
        // resume record) is written outside it.
        s_ = before_[depth];
        useDiceOfCharacter();
        screen->putBack(session_);
        if (resetInClick_ && resetUndone) resetUndone();
        changed();
    }
}

void Wizard::pressContinue() {
    if (!continueEnabled()) return;
    const Click outer = std::exchange(click_, Click::Continue);
    runAction([this] { continueStep(); });
    click_ = outer;
}

void Wizard::continueStep() {
    std::optional<Page> next;
    switch (s_.page) {
        case Page::College: next = collegeStep(); break;
        case Page::OfficeHonors: next = officeHonorsStep(); break;
        case Page::DutyDM: next = dutyDMStep(); break;
        case Page::Transfer: next = transferStep(); break;
        case Page::Skill: next = skillStep(); break;
        case Page::Reenlist: next = reenlistStep(); break;
        case Page::Muster: next = musterStep(); break;
        case Page::OfficeReassign: next = officeReassignStep(); break;
        case Page::OfficeConfirm: next = officeConfirmStep(); break;
        default: break;
    }
    if (next)
        showPage(*next);
    else
        changed();
}

void Wizard::showPage(Page page) {
    // Each page's entry code ends by showing the next page, with nothing after
    // it, so the chain runs as a loop rather than nested calls: a whole term of
    // automatic years costs no stack.
    runAction([this, page] {
        std::optional<Page> next = page;
        while (next) {
            s_.page = *next;
            changed();  // the panel shows each page of the chain, e.g. behind a dialog
            next = enter(s_.page);
        }
        changed();  // and the set-up of the page that waits
    });
}

std::optional<Page> Wizard::enter(Page page) {
    switch (page) {
        case Page::AutoDuty: return enterAutomaticDuty();
        case Page::Events: return enterAssignmentEvents();
        case Page::Skill: setUpSkillPage(); return std::nullopt;
        case Page::Reenlist: return setUpReenlistPage();
        case Page::Muster: setUpMusterPage(); return std::nullopt;
        case Page::OfficeConfirm:
            s_.officeConfirmCaption = "Accept Reassignment to " + s_.term.newOffice + "?";
            return std::nullopt;
        default: return std::nullopt;  // the other pages wait as they are
    }
}

}  // namespace zv::wizard
