// Careers clicked through the real main window: header texts, the log
// window's lines, the store and the page shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/file_commands.hpp"
#include "dialogs/skill_dialog.hpp"
#include "rules/module_state.hpp"
#include "rules/rules_tables.hpp"
#include "store/store_keys.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::store;
using namespace zv::wizard;
using namespace zv::test;
using Lines = std::vector<std::string>;

namespace {

// Fixture for tests that drive the real main window through whole career steps. It adds three
// helpers: enlisting a default character, answering the skill dialog that opens in the middle of a
// click, and sending Return to a named control.
class WindowFlow : public WindowFixture {
protected:
    // Enlists a plain character (all 7s) in the office the roll gives.
    void enlistIn(int officeRoll) {
        rollInWindow({});
        // Enlistment has to be chosen before Continue can be used. Of the two queued rolls, the
        // first goes to the enlistment attempt and the second picks the office. With Int 7, the
        // College page's printed table (Enlistment 7+, DM +1 if Int 6+) turns a 6 into 7, so the
        // enlistment always succeeds.
        click("CollegeRadioButton1");
        script({T(6), T(officeRoll)});
    }
    // Hands the skill dialog to `answer` once it shows. The dialog opens
    // inside the click that runs the step, so this is set up before the click.
    void whenSkillDialogShows(std::function<void(dialogs::SelectSkillDialog*)> answer) {
        // A lambda cannot name itself, so the poller is stored in a member and reaches itself
        // through `this`. Each time it finds no visible dialog, it puts a copy of itself back on a
        // 10 ms timer. It calls `answer` once only, on the first pass that finds the dialog
        // showing.
        pollForDialog_ = [this, answer] {
            auto* dialog = window->findChild<dialogs::SelectSkillDialog*>();
            if (!dialog || !dialog->isVisible()) {
                // Using the window as the timer's context means a pending retry is dropped if the
                // window is destroyed first.
                QTimer::singleShot(10, window.get(), pollForDialog_);
                return;
            }
            answer(dialog);
        };
        // A zero-delay timer runs only when an event loop next processes events. Nothing is
        // checked here; the first look happens once the click's step is running its own event
        // loop.
        QTimer::singleShot(0, window.get(), pollForDialog_);
    }
    // The key goes straight to the named widget, whatever has the focus. `sendEvent` is
    // synchronous, so whatever step Return triggers has finished by the time this returns.
    void pressReturnOn(const char* name) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(find(name), &press);
    }

private:
    // Holds the callable that `whenSkillDialogShows` schedules. It must outlive every pending
    // timer, so it lives as long as the fixture.
    std::function<void()> pollForDialog_;
};

TEST_F(WindowFlow, RollShowsTheCharacterInTheHeaderAndTheLog) {
    int created = 0;
    // The connection covers only the Roll. Disconnecting it before the checks keeps later log
    // activity out of the count.
    const QMetaObject::Connection counting =
        QObject::connect(&window->log(), &qt::LogWindowHolder::created, [&] { ++created; });
    click("SexRadioButton1");
    rollInWindow({.str = 2, .dex = 12, .end = 7, .intl = 10, .edu = 11, .soc = 12});
    QObject::disconnect(counting);

    // Nine lines in all: age, the six characteristics, the title, and the term/assignment line.
    EXPECT_EQ(windowLog(), (Lines{"Age=18", "Strength=2", "Dexterity=C", "Endurance=7", "Intelligence=A", "Education=B",
                                  "Social Standing=C", "Noble Title=Ringlady", "Term 0 Assignment 0"}));
    EXPECT_EQ(fieldText("StrText"), "2");
    EXPECT_EQ(fieldText("DexText"), "C");
    EXPECT_EQ(fieldText("SocText"), "C");
    EXPECT_EQ(fieldText("NobilityText"), "Ringlady");
    EXPECT_EQ(fieldText("AgeText"), "18");
    EXPECT_EQ(fieldText("TermText"), "0");
    EXPECT_EQ(Module1::GetInt(session, key::kDexterity), 12);
    EXPECT_EQ(pageShown(), Page::College);
    EXPECT_TRUE(find("CollegePlacard")->isVisible());
    // After a Roll the focus stays on the Roll button, ready for the next one.
    EXPECT_EQ(window->focusWidget(), find("UPPButton"));
    EXPECT_EQ(created, 1) << "the first Roll brings the log window into being";
    ASSERT_TRUE(window->log().existing());
    EXPECT_TRUE(window->log().existing()->isVisible());
}

// The header read back through the window is each field as it stands now,
// however its text last changed, read again and again in between.
TEST_F(WindowFlow, TheHeaderReadsEachFieldAsItStandsNow) {
    // Each step below changes the name field a different way. The window's read of the field must
    // match both the expected text and the widget's own text, so no cached copy can go stale.
    auto* name = window->findChild<QLineEdit*>("NameText");
    ASSERT_NE(name, nullptr);
    // `what` labels a failure, `change` performs the edit, and `name` is the text expected
    // afterwards.
    const struct {
        const char* what;
        std::function<void()> change;
        std::string name;
    } steps[] = {
        {"set by a step", [&] { window->setText(HeaderField::Name, "Ilsa Varn"); }, "Ilsa Varn"},
        {"the same again", [&] { window->setText(HeaderField::Name, "Ilsa Varn"); }, "Ilsa Varn"},
        {"typed over", [&] { window->typeName("J\xc3\xb6rg \xe2\x80\x94 Vey"); }, "J\xc3\xb6rg \xe2\x80\x94 Vey"},
        {"undone in the field", [&] { name->undo(); }, "Ilsa Varn"},
        {"a key pressed at its end", [&] { name->end(false), QTest::keyClick(name, Qt::Key_X); }, "Ilsa Varnx"},
        {"emptied", [&] { name->clear(); }, ""},
        {"set once more", [&] { window->setText(HeaderField::Name, "Ilsa Varn"); }, "Ilsa Varn"},
    };
    name->setFocus();
    for (const auto& step : steps) {
        // Undo brings back the name set before the typed one. A key pressed after `end(false)` is
        // appended, and clearing leaves an empty string.
        step.change();
        EXPECT_EQ(window->text(HeaderField::Name), step.name) << step.what;
        EXPECT_EQ(window->text(HeaderField::Name), name->text().toStdString()) << step.what;
    }
    // Setting another header field must not disturb the name read back.
    window->setText(HeaderField::Age, "34");
    EXPECT_EQ(window->text(HeaderField::Age), "34");
    EXPECT_EQ(window->text(HeaderField::Name), "Ilsa Varn");
}

TEST_F(WindowFlow, PlainEnlistmentRunsATermInOneContinue) {
    // Holds the log's length after the roll, so the check below compares only the lines the career
    // step added.
    const size_t rolled = rollInWindow({});
    // Continue stays disabled until a college or enlistment choice is made.
    EXPECT_FALSE(find<QAbstractButton>("CollegeButton")->isEnabled());
    click("CollegeRadioButton1");
    // All eleven rolls are used up by a single click. The expected log shows four assignments,
    // from age 19 up to 22, and stops on the Reenlist page.
    script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    click("CollegeButton");

    EXPECT_EQ(windowLogFrom(rolled),
              (Lines{"Successfully enlisted in Zelvars", "Term 1 Assignment 1", "Assigned to Communications Office",
                     "Assigned to initial training", "Pilot +1", "Age=19", "Term 1 Assignment 2", "Assigned to Routine",
                     "Age=20", "Term 1 Assignment 3", "Assigned to Routine", "Age=21", "Term 1 Assignment 4",
                     "Assigned to Routine", "Age=22"}));
    EXPECT_EQ(pageShown(), Page::Reenlist);
    EXPECT_EQ(fieldText("OfficeText"), "Communications");
    EXPECT_EQ(fieldText("AgeText"), "22");
    EXPECT_EQ(fieldText("TermText"), "1");
    EXPECT_EQ(Module1::GetStr(session, key::kOffice), "Communications");
    EXPECT_EQ(Module1::SkillLevel(session, "Pilot"), 1);
    EXPECT_TRUE(find<QAbstractButton>("ReenlistRadioButton0")->isEnabled());
    // Reenlistment choices are available, but Continue waits until one of them is picked.
    EXPECT_FALSE(find<QAbstractButton>("ReenlistButton")->isEnabled());
    EXPECT_TRUE(find<QAbstractButton>("UPPButton")->isEnabled());
}

// Int 9 and Edu 10 take the college route as far as honours. That stops on the OfficeHonors page,
// where the player picks the office.
TEST_F(WindowFlow, HonoursGraduateThroughOfficeHonorsToTheDutyOption) {
    rollInWindow({.intl = 9, .edu = 10});
    click("CollegeRadioButton0");
    script({T(7), T(5), T(9), D(1)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::OfficeHonors);
    // Continue is disabled until an office is chosen.
    EXPECT_FALSE(find<QAbstractButton>("OfficeHonorsButton")->isEnabled());

    // Button 3 is "Technical Services", which the header then shows as the office.
    click("OfficeHonorsRadioButton3");
    click("OfficeHonorsButton");

    EXPECT_EQ(pageShown(), Page::DutyDM);
    EXPECT_EQ(fieldText("OfficeText"), "Technical Services");
    EXPECT_EQ(fieldText("RankText"), "Clerk-Adjunct");
    EXPECT_EQ(fieldText("EduText"), "B");
    EXPECT_EQ(fieldText("AgeText"), "23");
    EXPECT_EQ(windowLog().back(), "Term 1 Assignment 2");
}

// With Int 5 there is no enlistment DM, so a 6 misses Enlistment 7+. The run then ends with "Press
// Roll to start over".
TEST_F(WindowFlow, FailedDraftLeavesTheCollegePageBlank) {
    rollInWindow({.intl = 5});
    click("CollegeRadioButton1");
    script({T(6), D(2)});
    click("CollegeButton");

    // The College page remains the current page, but its placard and Continue are hidden, leaving
    // the page blank.
    EXPECT_EQ(pageShown(), Page::College);
    EXPECT_FALSE(find("CollegePlacard")->isVisible());
    EXPECT_FALSE(find("CollegeButton")->isVisible());
    EXPECT_EQ(windowLog().back(), "Press Roll to start over");

    // A new Roll brings the placard back with no choice checked, so Continue is disabled again.
    rollInWindow({});
    EXPECT_TRUE(find("CollegePlacard")->isVisible());
    EXPECT_FALSE(find<QRadioButton>("CollegeRadioButton1")->isChecked()) << "a new character chooses afresh";
    EXPECT_FALSE(find<QAbstractButton>("CollegeButton")->isEnabled());
}

TEST_F(WindowFlow, TransferDeclinedThenCarriedOutWithoutAskingAgain) {
    // A roll of 12 leads to the Transfer page.
    enlistIn(7);
    script({T(12)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::Transfer);

    // These rolls carry the rest of the term after the transfer question.
    script({T(6), T(8), T(5), T(12), T(9), T(7), T(8), T(5), T(5), T(6), T(8), T(5), T(5)});
    click("TransferButton");  // the checkbox left unchecked: declined

    EXPECT_EQ(pageShown(), Page::Reenlist);
    EXPECT_EQ(fieldText("OfficeText"), "Administration");
    EXPECT_EQ(fieldText("RankText"), "Survey Aide");
    EXPECT_TRUE(Module1::GetBool(session, key::kBureaucracy));
    const Lines log = windowLog();
    // "Transferred" appears exactly once: declining still lands in Administration with the
    // Bureaucracy flag set, and the question is not asked a second time.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Transferred to Administration Office"), 1);
}

// The college route with Int 8 and Edu 9 reaches the promotion skill choice first. The ordinary
// skill choice for the year follows.
TEST_F(WindowFlow, PromotionSkillPageThenTheYearsSkillPage) {
    rollInWindow({.intl = 8, .edu = 9});
    click("CollegeRadioButton0");
    script({T(7), T(5), T(8), D(4), T(7), T(9), T(8), T(7)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::Skill);
    EXPECT_EQ(textOf("SkillLabel"), "Select Promotion Skill Table");
    // While a promotion skill is being chosen, only some tables are open: buttons 1–3 and the
    // labels of their columns are disabled.
    for (const char* name :
         {"SkillRadioButton1", "SkillRadioButton2", "SkillRadioButton3", "SkillLabel2", "SkillLabel3", "SkillLabel4"})
        EXPECT_FALSE(find(name)->isEnabled()) << name;
    EXPECT_FALSE(find<QAbstractButton>("SkillButton")->isEnabled()) << "no table chosen yet";
    // SkillLabel5 prints a different column here than its default "\nForward Observer…" text, and
    // starts with "+1 End".
    EXPECT_EQ(textOf("SkillLabel5").substr(0, 8), "\n+1 End\n");
    EXPECT_EQ(textOf("SkillLabel6"), "if rank O1+");

    // Button 4 is Office Skills.
    click("SkillRadioButton4");
    script({D(6), T(8)});
    click("SkillButton");
    ASSERT_EQ(pageShown(), Page::Skill);
    EXPECT_EQ(textOf("SkillLabel"), "Select Skill Table");
    EXPECT_TRUE(find("SkillRadioButton2")->isEnabled());
    EXPECT_TRUE(find("SkillLabel3")->isEnabled());
    // The choice made on the promotion page stays checked on the page for the year.
    EXPECT_TRUE(find<QRadioButton>("SkillRadioButton4")->isChecked());

    // Button 2 is Bureaucracy. In the column SkillLabel3 prints for it, the fifth entry is
    // Computer, so D(5) gives the "Computer +1" line below.
    click("SkillRadioButton2");
    // The skill roll comes first, followed by `kFatalYear`'s rolls, which end the career.
    script(std::vector<Roll>{D(5)} + kFatalYear);
    click("SkillButton");
    // The last six lines: the skill line, the age, the next assignment, and then the lines of the
    // fatal year.
    EXPECT_EQ(windowLogFrom(windowLog().size() - 6),
              (Lines{"Computer +1", "Age=24", "Term 1 Assignment 3"} + kFatalYearLines));
    EXPECT_EQ(Module1::SkillLevel(session, "Astrogation"), 1);
}

TEST_F(WindowFlow, GenericSkillThroughTheSkillDialog) {
    enlistIn(4);                       // Survey
    // The fourth roll chooses Vehicle, a skill that opens the dialog to ask for a specific skill.
    script({T(3), T(8), D(1), D(2)});  // Training, survived, Field Training school, Vehicle
    script(kFatalYear);

    // The values are captured inside the dialog callback and checked only after the click returns.
    // By then the dialog has been closed by its own button.
    std::string heading, firstSkill, firstDescription, secondDescription;
    bool windowModal = false;
    std::optional<Page> pageBehind;
    whenSkillDialogShows([&](dialogs::SelectSkillDialog* dialog) {
        heading = dialog->findChild<QLabel*>("SkillsLabel")->text().toStdString();
        auto* popup = dialog->findChild<QComboBox*>("SkillsPopupMenu");
        auto* description = dialog->findChild<QTextEdit*>("SkillsTextArea");
        firstSkill = popup->currentText().toStdString();
        firstDescription = description->toPlainText().toStdString();
        // Changing the popup's index replaces the description text at once, so the second read
        // shows Hovercraft's text.
        popup->setCurrentIndex(1);
        secondDescription = description->toPlainText().toStdString();
        windowModal = dialog->windowModality() == Qt::WindowModal;
        // While the dialog is up, the page behind it is Events.
        pageBehind = pageShown();
        // Clicking Select closes the dialog and lets the step carry on with Hovercraft.
        dialog->findChild<QAbstractButton*>("SelectSkillButton")->click();
    });
    click("CollegeButton");

    EXPECT_EQ(heading, "Vehicle requires a specific Skill selection");
    EXPECT_EQ(firstSkill, "Grav Vehicle");
    EXPECT_EQ(firstDescription, Module1::GetSkillDescription(session, "Grav Vehicle"));
    EXPECT_EQ(secondDescription, Module1::GetSkillDescription(session, "Hovercraft"));
    EXPECT_FALSE(secondDescription.empty());
    EXPECT_TRUE(windowModal);
    EXPECT_EQ(pageBehind, std::optional<Page>(Page::Events));
    EXPECT_EQ(Module1::SkillLevel(session, "Hovercraft"), 1);
    const Lines log = windowLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Hovercraft +1"), log.end());
    EXPECT_EQ(pageShown(), Page::Final) << "the chain went on after the dialog";
    // No dialog object remains as a child of the window after the choice.
    EXPECT_FALSE(window->findChild<dialogs::SelectSkillDialog*>()) << "each choice has a fresh dialog";
}

// A file handed over by the desktop while a career step waits in its dialog
// must not be opened under it: the step would finish on the opened character.
TEST_F(WindowFlow, FileHandedOverDuringTheSkillDialogOpensAfterTheStep) {
    const QString golden = goldenCharacterFile();
    enlistIn(4);                       // Survey
    script({T(3), T(8), D(1), D(2)});  // Training, survived, Field Training school, Vehicle
    script(kFatalYear);

    int dexterityUnderDialog = -1;
    whenSkillDialogShows([&](dialogs::SelectSkillDialog* dialog) {
        // The open request is made while the dialog is still up. The file must wait until the
        // career step is finished.
        zv::app::openCharacterFileWhenFree(*document, window.get(), golden);
        QTest::qWait(300);  // several retries go by while the dialog is up
        // Dex 7 is the default character's value, which shows the file has not been loaded yet.
        dexterityUnderDialog = Module1::GetInt(session, key::kDexterity);
        dialog->findChild<QComboBox*>("SkillsPopupMenu")->setCurrentIndex(1);
        dialog->findChild<QAbstractButton*>("SelectSkillButton")->click();
    });
    click("CollegeButton");

    // The open request is made while the dialog is still up, and the file must wait until the
    // career step is finished.
    EXPECT_EQ(dexterityUnderDialog, 7) << "the character in progress while the dialog was up";
    const Lines career = windowLog();
    EXPECT_NE(std::find(career.begin(), career.end(), "Hovercraft +1"), career.end());

    // The file's Dex shows as "A", which is 10. Waiting up to two seconds lets the deferred open
    // run once the step is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fieldText("DexText") == "A"; }, 2000));
    EXPECT_EQ(pageShown(), Page::Final);
    // The opened character replaced the one in progress, so the Hovercraft gained by the step does
    // not appear in it.
    EXPECT_EQ(Module1::SkillLevel(session, "Hovercraft"), 0) << "the step did not reach into the opened character";
    const Lines opened = windowLog();
    EXPECT_EQ(std::find(opened.begin(), opened.end(), "Hovercraft +1"), opened.end());
}

TEST_F(WindowFlow, DeathEndsOnTheFinalPageWithTheEmblem) {
    enlistIn(7);
    // The fatal year's rolls follow directly after enlistment.
    script(kFatalYear);
    click("CollegeButton");

    EXPECT_EQ(pageShown(), Page::Final);
    EXPECT_TRUE(find("FinalPlacard")->isVisible());
    const QPixmap logo = find<QLabel>("NavyLogo")->pixmap();
    EXPECT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(64, 64));
    const Lines log = windowLog();
    // The last two log lines report the death and ask for a new Roll.
    EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines{"Character suffered death", "Press Roll to start over"}));
    // Roll stays enabled so a new character can be started.
    EXPECT_TRUE(find<QAbstractButton>("UPPButton")->isEnabled());
}

TEST_F(WindowFlow, ReassignmentThroughBothCheckboxes) {
    setCareer("Survey", 2, 1, false, true, 1);
    // Jumps straight to the reassignment page without playing up to it.
    window->wizard().showPage(Page::OfficeReassign);
    click("OfficeReassignCheckBox");
    // With the checkbox checked, T(7) decides the offer, and the confirm page names
    // Communications.
    script({T(7)});
    click("OfficeReassignButton");
    ASSERT_EQ(pageShown(), Page::OfficeConfirm);
    EXPECT_EQ(textOf("OfficeConfirmCheckBox"), "Accept Reassignment to Communications?");
    click("OfficeConfirmCheckBox");
    click("OfficeConfirmButton");

    EXPECT_EQ(pageShown(), Page::DutyDM);
    EXPECT_EQ(fieldText("OfficeText"), "Communications");
    EXPECT_EQ(windowLog().back(), "Reassigned to Communications Office");
    // Checked boxes stay checked after the page changes.
    EXPECT_TRUE(find<QAbstractButton>("OfficeReassignCheckBox")->isChecked()) << "checkboxes keep their state";
}

TEST_F(WindowFlow, MusteringOutCountsTheRollsOnThePage) {
    setCareer("Administration", 2, 4, true, true, 4);
    window->wizard().showPage(Page::Muster);
    // The header shows 4 rolls in total, 3 of them cash rolls, and Continue is disabled until a
    // table is picked.
    EXPECT_EQ(textOf("MusterTotalLabel"), "4");
    EXPECT_EQ(textOf("MusterCashLabel"), "3");
    EXPECT_FALSE(find<QAbstractButton>("MusterButton")->isEnabled());

    click("MusterRadioButton1");
    // D(3) picks the third row of the cash column in MusterCLabel, which is 30000. Both remaining
    // counts drop by one.
    script({D(3)});
    click("MusterButton");
    EXPECT_EQ(textOf("MusterTotalLabel"), "3");
    EXPECT_EQ(textOf("MusterCashLabel"), "2");
    EXPECT_EQ(windowLog().back(), "Cash benefit: CR30000");

    script({D(1), D(1), D(1)});
    click("MusterButton");
    click("MusterButton");
    // Once the cash rolls are used up, the cash choice and its column are disabled.
    EXPECT_FALSE(find("MusterRadioButton1")->isEnabled());
    EXPECT_FALSE(find("MusterCLabel")->isEnabled());
    EXPECT_EQ(pageShown(), Page::Final);
    // 70000 is the 30000 above plus 20000 each for two cash rolls of 1.
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 70000);
}

TEST_F(WindowFlow, RollStartsOverInTheMiddleOfATerm) {
    // The same inputs as the promotion-skill test, stopping on the Skill page in the middle of a
    // term.
    rollInWindow({.intl = 8, .edu = 9});
    click("CollegeRadioButton0");
    script({T(7), T(5), T(8), D(4), T(7), T(9), T(8), T(7)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::Skill);

    rollInWindow({});
    EXPECT_EQ(pageShown(), Page::College);
    // The log is cleared, so only the fresh roll's lines remain. That is eight lines: nine as in
    // the first test, minus the Noble Title line, which a Soc 7 character does not get.
    EXPECT_EQ(windowLog().size(), 8u);
    EXPECT_EQ(fieldText("OfficeText"), "");
    EXPECT_EQ(fieldText("RankText"), "");
    // The pending promotion-skill state is reset as well.
    EXPECT_FALSE(Module1::Term(session).promotionSkill);
}

TEST_F(WindowFlow, EveryPageThatComesIntoSightRepaintsItsControls) {
    // Pages passed through within a click and pages shown again after
    // others: whatever shows takes its updates, down to its last control.
    const auto expectUpdating = [this](const char* when) {
        // Only the page currently showing is checked, together with every control under it.
        QWidget* page = window->pagePanel().currentWidget();
        EXPECT_TRUE(page->updatesEnabled()) << when;
        for (QWidget* control : page->findChildren<QWidget*>())
            EXPECT_TRUE(control->updatesEnabled()) << when << ": " << control->objectName().toStdString();
    };
    serveATerm();
    expectUpdating("after a term");
    rollInWindow({});
    expectUpdating("after Roll");
    EXPECT_EQ(pageShown(), Page::College);
    serveATerm();
    expectUpdating("after a second term");
}

TEST_F(WindowFlow, ReturnPressesTheContinueOfThePageShowing) {
    rollInWindow({.intl = 5});
    click("CollegeRadioButton1");
    // Int 5 with these rolls leads to the blank College page.
    script({T(6), D(1)});
    // Return in the name field runs the College Continue and uses up both queued rolls.
    pressReturnOn("NameText");
    EXPECT_EQ(windowLog().back(), "Press Roll to start over") << "Return in the name field";

    pressReturnOn("UPPButton");
    // On the blank page Return does nothing: the log is unchanged and no roll is taken.
    EXPECT_EQ(windowLog().back(), "Press Roll to start over") << "a blank page has no Continue; Roll is no default";
    EXPECT_EQ(dice.remaining(), 0u);
}

// Return reaches the page's Continue from whichever control has the focus,
// never the control itself (some desktop styles would click a focused radio
// button or open a popup with it).
TEST_F(WindowFlow, ReturnFromAnyControlPressesContinue) {
    // Each pass starts a fresh character and sends Return to a different control on the College
    // page or in the header.
    for (const char* control : {"CollegeRadioButton0", "CollegeRadioButton1", "SexRadioButton1", "HomeTLPopupMenu"}) {
        rollInWindow({.intl = 5});
        click("CollegeRadioButton1");
        // Sex and Home TL are recorded before the key, to show the radio buttons and popup did not
        // act on it.
        const auto sex = window->sex();
        const int homeTL = window->homeTechLevel();
        script({T(6), D(1)});
        pressReturnOn(control);
        EXPECT_EQ(windowLog().back(), "Press Roll to start over") << control;
        EXPECT_EQ(window->sex(), sex) << control << " took the key";
        EXPECT_EQ(window->homeTechLevel(), homeTL) << control << " took the key";
        EXPECT_EQ(dice.remaining(), 0u) << control;
    }
}

// Return on a control of a page built after the window (each page is built
// when it first shows) goes straight to the window, as from the controls
// made with it: the control never gets the key (some desktop styles would
// select a radio button with it), so it never passes up through the page.
TEST_F(WindowFlow, ReturnOnAControlOfAPageBuiltLaterGoesToTheWindow) {
    // Counts Return key presses passing through the object it watches. It always returns false, so
    // the events still reach their targets.
    struct ReturnsSeen : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) ++count;
            return false;
        }
    };
    rollInWindow({.intl = 7});
    click("CollegeRadioButton1");
    script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::Reenlist);

    // Installed on the page's placard: a Return that reaches a page control and is left unhandled
    // would be passed up to the control's parent and counted here.
    ReturnsSeen placard;
    find("ReenlistPlacard")->installEventFilter(&placard);
    for (const char* control : {"ReenlistRadioButton0", "ReenlistRadioButton1"}) pressReturnOn(control);
    EXPECT_EQ(placard.count, 0) << "a Return passed through a control of the page";
    // Removed before `placard` goes out of scope.
    find("ReenlistPlacard")->removeEventFilter(&placard);
}

// A focused control that goes out of sight or is disabled must not hand the
// focus to the name field with its text selected, where one key replaces it.
TEST_F(WindowFlow, FocusNeverLandsInTheNameFieldByItself) {
    // The window must be active before `QApplication::focusWidget` reports anything.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    find<QLineEdit>("NameText")->setText("Ilsa Varn");
    struct Case {
        const char* label;
        std::vector<Roll> dice;
        Page page;
    } cases[] = {
        {"the page goes blank", {T(6), D(1)}, Page::College},
        {"a new page with Continue disabled",
         {T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)},
         Page::Reenlist},
    };
    for (const Case& c : cases) {
        // Int 5 leads to the blank College page, and Int 7 gets through the term to Reenlist.
        rollInWindow({.intl = c.page == Page::College ? 5 : 7});
        click("CollegeRadioButton1");
        // The focus sits on Continue, which the click then hides or disables.
        find("CollegeButton")->setFocus();
        script(c.dice);
        click("CollegeButton");
        ASSERT_EQ(pageShown(), c.page) << c.label;
        QWidget* focus = QApplication::focusWidget();
        EXPECT_FALSE(qobject_cast<QLineEdit*>(focus))
            << c.label << ": focus on " << (focus ? focus->objectName().toStdString() : "nothing");
        // The name must not be selected, and its text must be left as it was.
        EXPECT_FALSE(find<QLineEdit>("NameText")->hasSelectedText()) << c.label;
        EXPECT_EQ(fieldText("NameText"), "Ilsa Varn");
    }
}

// Tab runs from the header through each page's choices to its Continue, the
// pages in the panel's order, however the pages came to be built (each is
// built when it first shows).
TEST_F(WindowFlow, TabOrderIsTheLayoutsWhicheverPageShowedFirst) {
    // From the college page straight to reenlistment, past the pages between.
    rollInWindow({.intl = 7});
    click("CollegeRadioButton1");
    script({T(6), T(7), T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    click("CollegeButton");
    ASSERT_EQ(pageShown(), Page::Reenlist);
    // Builds the remaining pages, in index order, after Reenlist was built out of turn.
    window->pagePanel().fitAllPages();  // the others, in the order of their index

    std::vector<std::string> chain;
    // Walks the focus chain from the window back round to the window. Only focusable controls
    // inside the window are kept.
    for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && window->isAncestorOf(w)) chain.push_back(w->objectName().toStdString());
    // The header fields come before Roll. The check starts at Roll.
    const auto roll = std::find(chain.begin(), chain.end(), "UPPButton");
    ASSERT_NE(roll, chain.end());
    // Pages appear in panel order, with each page's choices before its Continue. The Reenlist
    // controls sit between Skill and Muster even though that page was built before them.
    EXPECT_EQ(std::vector<std::string>(roll, chain.end()), (Lines{"UPPButton",
                                                                  "CollegeRadioButton0",
                                                                  "CollegeRadioButton1",
                                                                  "CollegeButton",
                                                                  "OfficeHonorsRadioButton0",
                                                                  "OfficeHonorsRadioButton1",
                                                                  "OfficeHonorsRadioButton2",
                                                                  "OfficeHonorsRadioButton3",
                                                                  "OfficeHonorsButton",
                                                                  "DutyDMCheckBox",
                                                                  "DutyDMButton",
                                                                  "TransferCheckBox",
                                                                  "TransferButton",
                                                                  "OfficeReassignCheckBox",
                                                                  "OfficeReassignButton",
                                                                  "OfficeConfirmCheckBox",
                                                                  "OfficeConfirmButton",
                                                                  "SkillRadioButton0",
                                                                  "SkillRadioButton1",
                                                                  "SkillRadioButton2",
                                                                  "SkillRadioButton3",
                                                                  "SkillRadioButton4",
                                                                  "SkillButton",
                                                                  "ReenlistRadioButton0",
                                                                  "ReenlistRadioButton1",
                                                                  "ReenlistButton",
                                                                  "MusterRadioButton0",
                                                                  "MusterRadioButton1",
                                                                  "MusterButton"}));
}

TEST_F(WindowFlow, ClosingTheWindowLeavesTheStoreEmpty) {
    enlistIn(7);
    // Rolls for the rest of the term after enlistment.
    script(std::vector<Roll>{T(6), T(8), T(5), T(7), T(8), T(5), T(6), T(8), T(5)});
    click("CollegeButton");
    // The store must hold a real character before the window closes, so the zeros checked
    // afterwards show a reset.
    ASSERT_GT(Module1::GetInt(session, key::kAge), 0);

    window->close();

    for (const char* key :
         {key::kStrength, key::kSocial, key::kAge, key::kTerm, key::kAssignment, key::kRank, key::kCash})
        EXPECT_EQ(Module1::GetInt(session, key), 0) << key;
    // Every flag the store keeps must read false.
    for (const char* key : key::kFlags) EXPECT_FALSE(Module1::GetBool(session, key)) << key;
    EXPECT_EQ(Module1::GetStr(session, key::kOffice), "");
    EXPECT_TRUE(Module1::GetSkills(session).empty());
    EXPECT_EQ(logWindow().text(), "");
    EXPECT_FALSE(logWindow().isVisible());
    EXPECT_EQ(fieldText("OfficeText"), "");
    EXPECT_EQ(pageShown(), Page::College);
    // No failures recorded during the whole run.
    EXPECT_TRUE(failures().empty());
}

}  // namespace
