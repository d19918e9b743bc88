// Page::DutyDM to Page::Events, Page::OfficeReassign and Page::OfficeConfirm:
// the duty option with the bureaucracy's duty table, the automatic duty page,
// the transfer offer and the office reassignment pages.
#include <QCheckBox>
#include <QLabel>

#include "wizard/qt/page_geometry.hpp"
#include "wizard/qt/page_panel.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

// Builds the duty option page on its placard: a heading, two label columns read across row by row,
// and the DM checkbox under them.
void PagePanel::buildDutyDMPage(QWidget* duty) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont font = ui::standardFont();
    ui::placeLabel(duty, origin, "SpecialDutyLabel", {166, 220, 268, 20}, {"Select Duty Assignment Option (DM)"}, font,
                   Qt::AlignHCenter);
    // Twelve lines, the heading then rolls 2 to 12, at the same top and height as the twelve lines
    // of DutyDMLabel2 beside it, so each roll sits level with its duty.
    ui::placeLabel(duty, origin, "DutyDMLabel1", {237, 252, 25, 158},
                   {"Roll", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, ui::smallBoldFont(),
                   Qt::AlignHCenter);
    // The blank first line stands opposite the Roll heading; from there a roll of 2 reads Wartime
    // Mission, 7 reads Routine and 12 reads Special Mission.
    ui::placeLabel(duty, origin, "DutyDMLabel2", {274, 252, 90, 158},
                   {"", "Wartime Mission", "Training", "Base", "Training", "Routine", "Routine", "Base", "Mission",
                    "Mission", "Mission", "Special Mission"},
                   ui::smallFont());
    // The box is reached through checkBox(CheckBox::DutyDM), which gives null for it until this
    // page has been built.
    addCheckBox(duty, CheckBox::DutyDM, "DutyDMCheckBox", {176, 422, 249, 20},
                "+2 DM if Administrator Rank (natural 2=2)", ui::smallFont());
}

// Page::AutoDuty waits for no one; it shows while a skill choice opened by its
// chain is up.
void PagePanel::buildAutoDutyPage(QWidget* page) {
    // This page has no placard, so the label goes on the page itself and is placed from the
    // panel's top-left instead of the placard's, with the same rect the other headings use.
    ui::placeLabel(page, kPanelRect.topLeft(), "Label3", {154, 220, 294, 20}, {"Automatic Duty Assignment"},
                   ui::standardFont(), Qt::AlignHCenter);
}

void PagePanel::buildTransferPage(QWidget* transfer) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont font = ui::standardFont();
    ui::placeLabel(transfer, origin, "TransferLabel", {154, 220, 294, 20}, {"Transfer Duty Option"}, font,
                   Qt::AlignHCenter);
    // The box is the page's only input; it is found again as CheckBox::Transfer once the page is
    // built.
    addCheckBox(transfer, CheckBox::Transfer, "TransferCheckBox", {184, 252, 234, 20},
                "Accept Transfer to \"Bureaucracy\" ?", font);
}

void PagePanel::buildOfficeReassignPage(QWidget* reassign) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont font = ui::standardFont();
    ui::placeLabel(reassign, origin, "OfficeReassignLabel", {154, 220, 294, 20}, {"Office Reassignment Option"}, font,
                   Qt::AlignHCenter);
    addCheckBox(reassign, CheckBox::OfficeReassign, "OfficeReassignCheckBox", {194, 252, 213, 20},
                "Attempt Office Reassignment?", font);
}

void PagePanel::buildOfficeConfirmPage(QWidget* confirm) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont font = ui::standardFont();
    ui::placeLabel(confirm, origin, "OfficeConfirmLabel", {154, 220, 294, 20}, {"Office Reassignment Confirmation"},
                   font, Qt::AlignHCenter);
    // Unlike the other checkboxes of these pages, it is made with an empty caption.
    addCheckBox(confirm, CheckBox::OfficeConfirm, "OfficeConfirmCheckBox", {152, 252, 304, 20}, "", font);
}

}  // namespace zv::wizard::qt
