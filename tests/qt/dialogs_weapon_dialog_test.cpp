// The blade and gun sheets: what can be chosen for which weapon, the
// description following the popup, and the choice returned from exec().
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

#include "dialogs/weapon_dialog.hpp"
#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "tests/support/core_fixture.hpp"

namespace {

using zv::WeaponKind;

// The dialog's controls, found by the names they carry.
struct Controls {
    // Each control is looked up by the prefix plus a fixed suffix; prefix "Gun" finds
    // "GunPopupMenu", for instance. findChild gives null for a name not found, so tests check
    // complete() before using the members.
    Controls(QWidget* dialog, const QString& prefix)
        : label(dialog->findChild<QLabel*>(prefix + "Label")),
          take(dialog->findChild<QRadioButton*>(prefix + "RadioButton0")),
          increase(dialog->findChild<QRadioButton*>(prefix + "RadioButton1")),
          popup(dialog->findChild<QComboBox*>(prefix + "PopupMenu")),
          descLabel(dialog->findChild<QLabel*>(prefix + "DescLabel")),
          text(dialog->findChild<QTextEdit*>(prefix + "TextArea")),
          select(dialog->findChild<QPushButton*>(prefix + "Button")) {}
    // True only when all seven controls were found under the prefix.
    bool complete() const { return label && take && increase && popup && descLabel && text && select; }
    // Selects a weapon by its visible text. findText returns -1 for a name not in the popup, and
    // the ASSERT then stops the helper before setCurrentIndex can run with -1.
    void pick(const std::string& weapon) const {
        const int index = popup->findText(QString::fromStdString(weapon));
        ASSERT_GE(index, 0) << weapon;
        popup->setCurrentIndex(index);
    }

    QLabel* label;
    QRadioButton* take;
    QRadioButton* increase;
    QComboBox* popup;
    QLabel* descLabel;
    QTextEdit* text;
    QPushButton* select;
};

// Ties each WeaponKind to its object-name prefix, the dialog's object name, and the Module1 calls
// that list and describe that kind. Tests loop over kKinds to check blades and guns alike.
struct Kind {
    WeaponKind kind;
    const char* prefix;
    const char* dialogName;
    std::function<std::vector<std::string>(zv::store::Session&)> set;
    std::function<std::string(zv::store::Session&, const std::string&)> describe;
};

// The lambdas wrap the Module1 functions so both entries fit the same std::function types.
const Kind kKinds[] = {
    {WeaponKind::Blade, "Blade", "SelectBladeDialog", [](zv::store::Session& s) { return Module1::GetBladeSet(s); },
     [](zv::store::Session& s, const std::string& name) { return Module1::GetBladeDescription(s, name); }},
    {WeaponKind::Gun, "Gun", "SelectGunDialog", [](zv::store::Session& s) { return Module1::GetGunSet(s); },
     [](zv::store::Session& s, const std::string& name) { return Module1::GetGunDescription(s, name); }},
};

class WeaponDialogTest : public zv::test::CoreFixture {};

TEST_F(WeaponDialogTest, OpensOnTheFirstWeaponWithNothingChosen) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        const std::vector<std::string> weapons = k.set(session);
        // At least two weapons, so the popup has a first entry and at least one other to move to.
        ASSERT_GE(weapons.size(), 2u);
        zv::dialogs::WeaponDialog dialog(session, k.kind);
        // The dialog is filled before it is shown; the checks below expect the popup and
        // description to be ready at that point.
        dialog.Fill(weapons);
        dialog.show();
        EXPECT_EQ(dialog.objectName(), k.dialogName);
        EXPECT_EQ(dialog.size(), QSize(401, 282));
        EXPECT_EQ(dialog.windowTitle(), "Choose a Weapon");
        // Window-modal and frameless: no close button and no title bar, so the Select button is
        // the only way out that the later tests exercise.
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar to put buttons on";
        const Controls c(&dialog, k.prefix);
        ASSERT_TRUE(c.complete());

        EXPECT_EQ(c.label->text(), "Select a weapon, then select an option");
        EXPECT_EQ(c.label->geometry(), QRect(67, 14, 266, 20));
        EXPECT_TRUE(c.label->alignment().testFlag(Qt::AlignHCenter));
        EXPECT_EQ(c.take->text(), "Select a weapon:");
        EXPECT_EQ(c.take->geometry(), QRect(20, 63, 128, 20));
        EXPECT_EQ(c.popup->geometry(), QRect(182, 63, 199, 20));
        EXPECT_EQ(c.descLabel->text(), "Weapon description:");
        EXPECT_EQ(c.descLabel->geometry(), QRect(34, 95, 136, 20));
        EXPECT_TRUE(c.descLabel->alignment().testFlag(Qt::AlignRight));
        EXPECT_EQ(c.text->geometry(), QRect(182, 96, 199, 102));
        EXPECT_TRUE(c.text->isReadOnly());
        EXPECT_EQ(c.increase->text(), "Increase skill in selected weapon");
        EXPECT_EQ(c.increase->geometry(), QRect(20, 210, 232, 20));
        EXPECT_EQ(c.select->text(), "Select");
        EXPECT_EQ(c.select->geometry(), QRect(301, 242, 80, 20));
        EXPECT_TRUE(c.select->isDefault());

        // One popup entry per weapon, in the order of the set. The first is current on opening,
        // and its description is already shown and not empty.
        ASSERT_EQ(c.popup->count(), static_cast<int>(weapons.size()));
        EXPECT_EQ(c.popup->currentIndex(), 0);
        EXPECT_EQ(c.popup->currentText().toStdString(), weapons[0]);
        EXPECT_EQ(c.text->toPlainText().toStdString(), k.describe(session, weapons[0]));
        EXPECT_FALSE(c.text->toPlainText().isEmpty());
        // Neither option is checked on opening, so Select stays disabled until the user picks one;
        // checking "take" enables it.
        EXPECT_FALSE(c.take->isChecked());
        EXPECT_FALSE(c.increase->isChecked());
        EXPECT_FALSE(c.select->isEnabled());

        c.take->click();
        EXPECT_TRUE(c.select->isEnabled());
    }
}

// Walking from the last index down to 0 makes every step a change of index, including the step
// back to index 0. Each step must put that weapon's description in the text area.
TEST_F(WeaponDialogTest, DescriptionFollowsThePopup) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.prefix);
        zv::dialogs::WeaponDialog dialog(session, k.kind);
        const std::vector<std::string> weapons = k.set(session);
        dialog.Fill(weapons);
        const Controls c(&dialog, k.prefix);
        for (int index = static_cast<int>(weapons.size()) - 1; index >= 0; --index) {
            c.popup->setCurrentIndex(index);
            EXPECT_EQ(c.text->toPlainText().toStdString(), k.describe(session, weapons[index])) << weapons[index];
        }
    }
}

// With no blade among the character's benefits, the increase option stays disabled for every blade
// in the popup.
TEST_F(WeaponDialogTest, FirstBladeBenefitCanOnlyTakeAWeapon) {
    zv::dialogs::WeaponDialog dialog(session, WeaponKind::Blade);
    dialog.Fill(Module1::GetBladeSet(session));
    const Controls c(&dialog, "Blade");
    for (int index = 0; index < c.popup->count(); ++index) {
        c.popup->setCurrentIndex(index);
        EXPECT_FALSE(c.increase->isEnabled()) << index;
    }
}

TEST_F(WeaponDialogTest, HeldWeaponOffersTheIncreaseOthersDoNot) {
    const std::vector<std::string> blades = Module1::GetBladeSet(session);
    // Holding only blades[1] as a benefit makes index 1 the one entry where the increase is
    // offered.
    Module1::AddBenefit(session, blades[1]);
    zv::dialogs::WeaponDialog dialog(session, WeaponKind::Blade);
    dialog.Fill(blades);
    const Controls c(&dialog, "Blade");
    for (size_t index = 0; index < blades.size(); ++index) {
        c.popup->setCurrentIndex(static_cast<int>(index));
        EXPECT_EQ(c.increase->isEnabled(), index == 1) << blades[index];
    }
    c.pick(blades[1]);
    c.increase->click();
    EXPECT_TRUE(c.select->isEnabled());
    // Choice() already reports the weapon and the increase while the dialog is open, without
    // exec() having returned.
    EXPECT_EQ(dialog.Choice().weapon, blades[1]);
    EXPECT_TRUE(dialog.Choice().increaseSkill);
}

TEST_F(WeaponDialogTest, GunWhileHoldingOnlyBladesNeverOffersTheIncrease) {
    // Every blade is held, yet in the gun dialog the increase is still never offered: held blades
    // do not count for guns.
    for (const std::string& blade : Module1::GetBladeSet(session)) Module1::AddBenefit(session, blade);
    zv::dialogs::WeaponDialog dialog(session, WeaponKind::Gun);
    dialog.Fill(Module1::GetGunSet(session));
    const Controls c(&dialog, "Gun");
    for (int index = 0; index < c.popup->count(); ++index) {
        c.popup->setCurrentIndex(index);
        EXPECT_FALSE(c.increase->isEnabled()) << c.popup->currentText().toStdString();
    }
}

TEST_F(WeaponDialogTest, MovingFromAHeldToAnUnheldWeaponDropsTheIncrease) {
    const std::vector<std::string> blades = Module1::GetBladeSet(session);
    // Only blades[0] is held, and it is current on opening, so the increase can be clicked
    // straight away. The test uses blades[0] up to blades[3].
    Module1::AddBenefit(session, blades[0]);
    zv::dialogs::WeaponDialog dialog(session, WeaponKind::Blade);
    dialog.Fill(blades);
    const Controls c(&dialog, "Blade");
    c.increase->click();
    ASSERT_TRUE(c.select->isEnabled());

    // Moving to an unheld blade unchecks and disables the increase, disables Select again, and
    // clears increaseSkill in Choice().
    c.pick(blades[2]);
    EXPECT_FALSE(c.increase->isChecked());
    EXPECT_FALSE(c.increase->isEnabled());
    EXPECT_FALSE(c.select->isEnabled());
    EXPECT_FALSE(dialog.Choice().increaseSkill);

    // Back on the held weapon the option is offered again, not chosen.
    c.pick(blades[0]);
    EXPECT_TRUE(c.increase->isEnabled());
    EXPECT_FALSE(c.increase->isChecked());
    EXPECT_FALSE(c.select->isEnabled());

    // Taking the weapon stays chosen across moves: any weapon may be taken.
    c.take->click();
    c.pick(blades[3]);
    EXPECT_TRUE(c.take->isChecked());
    EXPECT_TRUE(c.select->isEnabled());
}

// Runs the modal dialog; `drive` plays the user once it is up.
zv::WeaponChoice runDriven(zv::store::Session& session, QWidget* parent, WeaponKind kind,
                           const std::vector<std::string>& weapons,
                           const std::function<void(zv::dialogs::WeaponDialog*)>& drive) {
    // The 0 ms timer is queued before runWeaponDialog starts. It fires inside the dialog's modal
    // event loop, where the active modal widget is the dialog to drive. `driven` shows whether
    // `drive` actually ran, so a dialog that never came up fails the test instead of passing
    // quietly.
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<zv::dialogs::WeaponDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal weapon dialog";
            return;
        }
        driven = true;
        drive(dialog);
    });
    const zv::WeaponChoice choice = zv::dialogs::runWeaponDialog(session, parent, kind, weapons);
    // If the timer found no dialog, runWeaponDialog returned without one and nothing was driven.
    EXPECT_TRUE(driven);
    return choice;
}

TEST_F(WeaponDialogTest, RunReturnsTheChoiceAndOnlySelectCloses) {
    QWidget main;
    main.resize(600, 518);
    main.show();
    const std::vector<std::string> guns = Module1::GetGunSet(session);
    // Holding guns[2] makes the case {2, true} possible. The case {2, false} checks that taking a
    // held gun is still allowed.
    Module1::AddBenefit(session, guns[2]);

    const struct {
        int weapon;
        bool increase;
    } cases[] = {{0, false}, {2, true}, {2, false}};
    for (const auto& want : cases) {
        const zv::WeaponChoice got =
            runDriven(session, &main, WeaponKind::Gun, guns, [&](zv::dialogs::WeaponDialog* dialog) {
                // The dialog is parented to the window passed in, which is what makes window
                // modality apply to `main`.
                EXPECT_EQ(dialog->parentWidget(), &main);
                const Controls c(dialog, "Gun");
                // Escape, Return with nothing chosen and the window's close all leave it up.
                QTest::keyClick(dialog, Qt::Key_Escape);
                QTest::keyClick(dialog, Qt::Key_Return);
                dialog->close();
                // The dialog is still up after all three attempts to leave it.
                EXPECT_TRUE(dialog->isVisible());
                c.popup->setCurrentIndex(want.weapon);
                (want.increase ? c.increase : c.take)->click();
                // Select closes the dialog and ends the modal loop, so runDriven returns the
                // choice checked below.
                c.select->click();
            });
        EXPECT_EQ(got.weapon, guns[want.weapon]);
        EXPECT_EQ(got.increaseSkill, want.increase);
    }
    // Each opening is a fresh dialog; none is left behind.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<zv::dialogs::WeaponDialog*>(w), nullptr);
}

TEST_F(WeaponDialogTest, EmptySetShowsNoDialog) {
    QWidget main;
    // Set to true only if a dialog appears anyway.
    bool shown = false;
    // Should a dialog come up after all, take its first weapon so the test ends.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<zv::dialogs::WeaponDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            const Controls c(dialog, "Blade");
            c.take->click();
            c.select->click();
        }
    });
    // With an empty set, runWeaponDialog returns without showing anything.
    const zv::WeaponChoice got = zv::dialogs::runWeaponDialog(session, &main, WeaponKind::Blade, {});
    // Runs the queued timer if it has not run yet, so `shown` reflects whether any dialog ever
    // came up.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    // The returned choice is empty: no weapon and no increase.
    EXPECT_TRUE(got.weapon.empty());
    EXPECT_FALSE(got.increaseSkill);
}

TEST_F(WeaponDialogTest, DialogWritesNothingToTheStore) {
    const std::vector<std::string> blades = Module1::GetBladeSet(session);
    Module1::AddBenefit(session, blades[0]);
    // A null parent is accepted. The drive chooses the increase for the held blades[0] and closes
    // with Select.
    runDriven(session, nullptr, WeaponKind::Blade, blades, [](zv::dialogs::WeaponDialog* dialog) {
        const Controls c(dialog, "Blade");
        c.increase->click();
        c.select->click();
    });
    // The dialog only reports the choice. The skill level stays 0, the benefits still hold just
    // the one added above, and nothing is logged.
    EXPECT_EQ(Module1::SkillLevel(session, blades[0]), 0);
    EXPECT_EQ(Module1::GetBenefits(session).size(), 1u);
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
