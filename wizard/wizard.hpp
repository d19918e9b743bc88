// The generation wizard: the page panel's state machine, one method per user
// action. Plain C++, so a whole career runs headless as well as in the window.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "charfile/file_dates.hpp"
#include "rules/module_state.hpp"
#include "store/dice.hpp"
#include "store/session.hpp"

namespace zv::wizard {

// The pages of the panel, in the order the panel stacks them.
enum class Page : int {
    College,
    OfficeHonors,
    DutyDM,
    AutoDuty,
    Transfer,
    Events,
    Final,
    Skill,
    Reenlist,
    Muster,
    OfficeReassign,
    OfficeConfirm
};
inline constexpr int kPageCount = 12;
// A page's place in the panel's stack.
constexpr int pageIndex(Page page) { return static_cast<int>(page); }
std::ostream& operator<<(std::ostream& out, Page page);

// Where each page can lead: the pages its Continue or its entry code may show
// next. Besides these, Roll shows the college page from anywhere, and opening
// a character file shows the final page.
struct PageTransition {
    Page from;
    Page to;
};
inline constexpr PageTransition kPageTransitions[] = {
    {Page::College, Page::OfficeHonors},
    {Page::College, Page::DutyDM},
    {Page::College, Page::AutoDuty},
    {Page::OfficeHonors, Page::DutyDM},
    {Page::OfficeHonors, Page::AutoDuty},
    {Page::DutyDM, Page::AutoDuty},
    {Page::AutoDuty, Page::Events},
    {Page::AutoDuty, Page::Transfer},
    {Page::Transfer, Page::Events},
    {Page::Transfer, Page::AutoDuty},
    {Page::Events, Page::Final},
    {Page::Events, Page::Skill},
    {Page::Events, Page::DutyDM},
    {Page::Events, Page::AutoDuty},
    {Page::Events, Page::Reenlist},
    {Page::Skill, Page::Events},
    {Page::Skill, Page::DutyDM},
    {Page::Skill, Page::AutoDuty},
    {Page::Skill, Page::Reenlist},
    {Page::Reenlist, Page::Muster},
    {Page::Reenlist, Page::OfficeReassign},
    {Page::Muster, Page::Final},
    {Page::OfficeReassign, Page::OfficeConfirm},
    {Page::OfficeReassign, Page::DutyDM},
    {Page::OfficeReassign, Page::AutoDuty},
    {Page::OfficeConfirm, Page::DutyDM},
    {Page::OfficeConfirm, Page::AutoDuty},
};
constexpr bool canLeadTo(Page from, Page to) {
    for (const PageTransition& t : kPageTransitions)
        if (t.from == from && t.to == to) return true;
    return false;
}

// The buttons of each set below, by their index in the set; kNoButton while
// none is selected.
inline constexpr int kNoButton = -1;
enum CollegeButton : int { kCollegeButton, kEnlistmentButton };
enum OfficeHonorsButton : int {
    kAdministrationButton,
    kDetachedDutyButton,
    kOperationsButton,
    kTechnicalServicesButton
};
enum SkillButton : int {
    kZelvarLifeButton,
    kFieldServiceButton,
    kBureaucracyButton,
    kAdminRankButton,
    kOfficeSkillsButton
};
enum ReenlistButton : int { kAttemptReenlistmentButton, kMusterOutButton };
enum MusterButton : int { kMaterialBenefitsButton, kCashAllowancesButton };

// The sets of radio buttons, each one indexed control set on its page.
enum class ChoiceGroup { College, OfficeHonors, Skill, Reenlist, Muster };
// The checkboxes, one on each of Page::DutyDM, Page::Transfer,
// Page::OfficeReassign and Page::OfficeConfirm.
enum class CheckBox { DutyDM, Transfer, OfficeReassign, OfficeConfirm };

// One indexed set of radio buttons: the button selected (-1 for none) and
// which buttons can be chosen.
struct ChoiceSet {
    int selected = kNoButton;
    // One char a button, 1 when it can be chosen: not std::vector<bool>, whose
    // copies go bit by bit, and the state is copied at every action.
    std::vector<char> enabled;
    bool isEnabled(int index) const { return index >= 0 && index < static_cast<int>(enabled.size()) && enabled[index]; }
    bool operator==(const ChoiceSet&) const = default;
};

// The wizard's whole state: everything the page panel shows, the term state
// carried between button presses and the dates of the file last opened. A
// plain value, so it can be saved and restored as a whole. Selections and
// checkboxes keep their state for the whole of one character; a new one
// (Roll, a reset, an open) starts from the state below. Page::College's choices stay
// disabled until a character has been rolled: a career on characteristics
// nobody rolled is no career.
struct WizardState {
    Page page = Page::College;
    bool collegePlacardVisible = true;
    bool finalPlacardVisible = true;

    ChoiceSet college{-1, {false, false}};
    bool collegeContinueEnabled = false;

    ChoiceSet officeHonors{-1, {true, true, true, true}};
    bool officeHonorsContinueEnabled = false;

    bool dutyDMChecked = false;
    bool transferChecked = false;
    bool officeReassignChecked = false;
    bool officeConfirmChecked = false;
    std::string officeConfirmCaption = "Accept Reassignment to ?";

    // Page::Skill. The enabled state of the columns SkillLabel2..4 follows the
    // choices 1..3.
    ChoiceSet skill{-1, {true, true, true, true, true}};
    bool skillContinueEnabled = false;
    std::string skillHeading = "Select Skill Table";
    std::string officeSkillColumn = "\nForward Observer\nZero-G Combat\nCommunications";
    std::string officeSkillCondition = "if rank O1+";

    ChoiceSet reenlist{-1, {true, true}};
    bool reenlistContinueEnabled = false;

    // Page::Muster. The cash table label's enabled state follows choice 1. The
    // counters' labels are separate from the counters: the automatic material
    // rolls do not refresh them.
    ChoiceSet muster{-1, {true, true}};
    bool musterContinueEnabled = false;
    int totalRolls = 0;
    int cashRolls = 0;
    std::string musterTotalText = "8";
    std::string musterCashText = "3";

    // The duty, the pending promotion skill and the other term flags.
    store::TermState term;
    // The dates of the character file last opened (empty for a rolled one).
    store::FileDates files;
    // Whether the character's dice are rolled at the table.
    store::DiceOrigin dice;

    bool operator==(const WizardState&) const = default;
};

// The captions of a set's buttons, in index order.
const std::vector<std::string>& choiceCaptions(ChoiceGroup group);
// The page a set or a checkbox sits on.
Page pageOf(ChoiceGroup group);
Page pageOf(CheckBox box);

class Wizard {
public:
    // A wizard playing in `session`: its store, rules, dice and ports. Binds
    // the wizard's term state, file dates and dice origin to the session as
    // the ones the rules and the file reader use, until the wizard ends.
    explicit Wizard(store::Session& session);
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    // The whole state, to save it; and to put a saved one back (the panel is
    // told, no page's entry code runs).
    const WizardState& state() const { return s_; }
    void restoreState(const WizardState& state);

    Page page() const { return s_.page; }
    // The session the wizard plays in.
    store::Session& session() const { return session_; }

    // The Roll button: a new character on Page::College.
    void roll();
    // Wipes the character: store, header, log and term state; Page::College with its
    // contents hidden until the next Roll.
    void resetData();
    // The final page with its placard, for a character read from a file.
    void showFinalPage();

    // The user's actions on the page showing. Each does what the window would
    // let it do and nothing otherwise: a control on a page not showing, a
    // disabled choice or a disabled Continue is ignored.
    void choose(ChoiceGroup group, int index);
    void setChecked(CheckBox box, bool checked);
    void pressContinue();

    // What a player can do now, for a random player that picks among the
    // enabled options: the set and checkbox on the page showing (if any),
    // the enabled buttons of a set, and whether Continue can be pressed.
    std::optional<ChoiceGroup> choiceGroupShowing() const;
    std::optional<CheckBox> checkBoxShowing() const;
    std::vector<int> enabledChoices(ChoiceGroup group) const;
    bool continueEnabled() const;
    // Whether a page's Continue button is enabled, shown or not (the college
    // page's Continue also needs its placard showing to be pressed).
    bool continueEnabledOn(Page page) const;

    // Shows a page and runs its entry code, and the entry code of each page
    // that code moves on to, until a page waits for the user.
    void showPage(Page page);

    // Called after every change of what the panel shows.
    std::function<void()> onChange;
    // Called before the character is wiped (by Roll, an open or a reset),
    // while the header, the log and the store still hold it.
    std::function<void()> beforeReset;
    // Called when a click that wiped the character (a Roll) was cancelled at
    // a roll: the character before it is back, so whatever beforeReset let
    // go of belongs to it again. Called before the change is told.
    std::function<void()> resetUndone;
    // Called once at the end of a click, before the store commits it: what
    // is written to the store here is committed with the click's changes,
    // all or nothing.
    std::function<void()> beforeCommit;
    // While a click runs whose changes beforeCommit will still be told of:
    // what follows each change may wait for it.
    bool commitPending() const { return commitPending_; }

    // Dice rolled at the table (the window's dice box). While set, Roll makes
    // a character with these dice when `rollAtTable` is on and with the
    // ordinary dice source otherwise, and each character keeps its own dice
    // to its end: the wizard installs these as the dice source for a
    // character at the table and puts the ordinary one back after it. Null:
    // the dice source is left as it is, and a character counts as rolled at
    // the table when that source's dice come from the user (the batch's dice
    // file).
    store::TableDice* tableDice = nullptr;
    bool rollAtTable = false;
    // Installs the dice of the character on screen (after a resume, say).
    void useDiceOfCharacter();

    // The click running now, for a resume that repeats one cut short while
    // it asked for dice.
    enum class Click { None, Roll, Continue };
    Click clickRunning() const { return click_; }

private:
    void changed();
    // Runs one user action as one store transaction: when any store change
    // in it fails, the store and the page state go back to where they were;
    // when the user cancels a roll at the table, the store, the page state,
    // the header and the log go back to where they were.
    void runAction(const std::function<void()>& body);
    void continueStep();
    void rollStep();
    // Entry code of a page: the next page to show, or nullopt to stay.
    std::optional<Page> enter(Page page);

    // Page::College and Page::OfficeHonors (entry pages).
    std::optional<Page> collegeStep();
    std::optional<Page> enlistment(int firstAssignment);
    Page officeStart();
    Page officeHonorsStep();
    // Page::AutoDuty and Page::Events (term sequence).
    std::optional<Page> enterAutomaticDuty();
    std::optional<Page> enterAssignmentEvents();
    void carryOutTransfer();
    void attendSchool(const std::string& office);
    Page endOfAssignment();
    // Set-up of Page::Skill, Reenlist, Muster and OfficeConfirm.
    void setUpSkillPage();
    std::optional<Page> setUpReenlistPage();
    void setUpMusterPage();
    // Continue of Page::DutyDM, Transfer, Skill, Reenlist, Muster,
    // OfficeReassign and OfficeConfirm.
    Page dutyDMStep();
    Page transferStep();
    std::optional<Page> skillStep();
    Page reenlistStep();
    std::optional<Page> musterStep();
    void materialRoll();
    Page officeReassignStep();
    Page officeConfirmStep();

    ChoiceSet& set(ChoiceGroup group);
    const ChoiceSet& set(ChoiceGroup group) const;

    store::Session& session_;
    WizardState s_;
    Click click_ = Click::None;
    bool resetInClick_ = false;                  // the click now running wiped the character
    bool commitPending_ = false;                 // see commitPending()
    store::DiceSource* ordinaryDice_ = nullptr;  // the source a character at the table took over from
    store::CarriedStateBinding carried_{session_, s_.term, s_.files, s_.dice};
    // The state before each action in progress, outermost first, to put back
    // when it fails or is cancelled. Kept after the actions end, so the next
    // copy reuses their memory: an action begins with every click and every
    // chain of pages, and a fresh copy of the state allocated each time.
    std::vector<WizardState> before_;
    std::size_t actionDepth_ = 0;
};

}  // namespace zv::wizard
