// The skill selection dialog on its own: layout, the description following
// the popup, and Select as the only way out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "dialogs/skill_dialog.hpp"
#include "rules/rules_tables.hpp"
#include "tests/qt/wizard_window_fixture.hpp"

using namespace zv;
using namespace zv::test;

namespace {

// Each test gets a Space skill dialog, filled and shown, whose parent is the fixture's window, so
// it goes when the window is dropped; tests reach its controls by object name through in<W>.
class SkillDialogTest : public WindowFixture {
protected:
    // The base SetUp must run first: the dialog needs the session and the shown window made there.
    void SetUp() override {
        WindowFixture::SetUp();
        dialog = new dialogs::SelectSkillDialog(session, window.get());
        dialog->fill("Space", Module1::GetSkillSet(session, "Space"));
        dialog->show();
    }
    // A missing child is recorded as a failure under its name, but null is still returned.
    template <class W>
    W* in(const char* name) {
        W* widget = dialog->findChild<W*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // Only a key press is sent, with no release, and it goes to the dialog itself rather than to
    // whichever child has focus.
    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog, &event);
    }
    dialogs::SelectSkillDialog* dialog = nullptr;
};

TEST_F(SkillDialogTest, LaidOutAsASheet) {
    EXPECT_EQ(dialog->size(), QSize(401, 288));
    EXPECT_EQ(dialog->windowTitle(), "Choose a Skill");
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint) << "no title bar to put buttons on";
    // The frame's geometry equals the dialog's own rect, so it draws the border along the full 401
    // by 288.
    EXPECT_EQ(in<QFrame>("SheetEdge")->geometry(), dialog->rect()) << "its own edge instead";
    const struct {
        const char* name;
        QRect rect;
    } controls[] = {{"SkillsLabel", {20, 14, 361, 20}},      {"SkillsSelectLabel", {20, 63, 150, 20}},
                    {"SkillsPopupMenu", {182, 63, 199, 20}}, {"SkillsDescLabel", {59, 95, 111, 20}},
                    {"SkillsTextArea", {182, 96, 199, 140}}, {"SelectSkillButton", {301, 248, 80, 20}}};
    // Geometries are in dialog coordinates, matching each control's rect exactly.
    for (const auto& c : controls) EXPECT_EQ(in<QWidget>(c.name)->geometry(), c.rect) << c.name;
    EXPECT_EQ(in<QLabel>("SkillsLabel")->text(), "Space requires a specific Skill selection");
    EXPECT_EQ(in<QLabel>("SkillsSelectLabel")->text(), "Select an available skill:");
    EXPECT_EQ(in<QLabel>("SkillsDescLabel")->text(), "Skill description:");
    EXPECT_EQ(in<QPushButton>("SelectSkillButton")->text(), "Select");
    EXPECT_TRUE(in<QPushButton>("SelectSkillButton")->isDefault());
    EXPECT_TRUE(in<QTextEdit>("SkillsTextArea")->isReadOnly());
}

TEST_F(SkillDialogTest, DescriptionFollowsTheSelection) {
    auto* popup = in<QComboBox>("SkillsPopupMenu");
    auto* description = in<QTextEdit>("SkillsTextArea");
    // The popup opens on its first entry of five, and the text area already shows that skill's
    // description.
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(popup->count(), 5);
    EXPECT_EQ(description->toPlainText().toStdString(), Module1::GetSkillDescription(session, "Grav Lander"));
    // Setting the index in code, with no click, is enough to move both the selection and the
    // description.
    popup->setCurrentIndex(2);
    EXPECT_EQ(dialog->selection(), "Ship Tender");
    EXPECT_EQ(description->toPlainText().toStdString(), Module1::GetSkillDescription(session, "Ship Tender"));
}

TEST_F(SkillDialogTest, ReturnSelectsEscapeDoesNotClose) {
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // close() returns false here because the dialog refuses the close and stays up.
    EXPECT_FALSE(dialog->close()) << "nor does a close from outside";
    EXPECT_TRUE(dialog->isVisible());
    in<QComboBox>("SkillsPopupMenu")->setCurrentIndex(3);
    press(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selection(), "Ship's Boat");
}

}  // namespace
