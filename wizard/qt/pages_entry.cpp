// Page::College and Page::OfficeHonors: college or enlistment with the rules they apply, and the
// honours graduate's office.
#include <QLabel>

#include "wizard/qt/page_geometry.hpp"
#include "wizard/qt/page_panel.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

// Builds the college page: a heading, the two-button choice set, then four label columns that read
// across row by row.
void PagePanel::buildCollegePage(QWidget* college) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont small = ui::smallFont();
    ui::placeLabel(college, origin, "CollegeLabel", {48, 220, 504, 20}, {"Select College or Enlistment"},
                   ui::standardFont(), Qt::AlignHCenter);
    // Two rects give two buttons: the left one at x 143 and the right one at x 364, above the
    // enlistment column that starts at the same x.
    addChoiceSet(college, ChoiceGroup::College, "CollegeRadioButton", {{143, 252, 72, 20}, {364, 252, 89, 20}},
                 ui::standardFont());
    // The four row names share their top and height with the targets in CollegeLabel2 and the DMs
    // in CollegeLabel3, so the first row reads Admission 9+ DM +2 if Edu 9+.
    ui::placeLabel(college, origin, "CollegeLabel1", {139, 284, 62, 64},
                   {"Admission", "Success", "Education", "Honors"}, small);
    ui::placeLabel(college, origin, "CollegeLabel2", {203, 284, 29, 64}, {"9+", "7+", "1D-2", "10+"}, small,
                   Qt::AlignRight);
    ui::placeLabel(college, origin, "CollegeLabel3", {240, 284, 97, 64},
                   {"DM +2 if Edu 9+", "DM +2 if Int 8+", "DM +1 if Int 9+", "DM +1 if Edu 10+"}, small);
    // Sits under the right-hand button; its blank second line keeps its two DMs level with the
    // Education and Honors rows on the left.
    ui::placeLabel(college, origin, "CollegeLabel4", {364, 284, 97, 64},
                   {"Enlistment 7+", "", "DM +1 if Int 6+", "DM +2 if Str 8+"}, small);
}

void PagePanel::buildOfficeHonorsPage(QWidget* honours) {
    const QPoint origin = kPlacardRect.topLeft();
    ui::placeLabel(honours, origin, "OfficeHonorsLabel", {154, 220, 294, 20},
                   {"Select Office Assignment (Honors Graduates)"}, ui::standardFont(), Qt::AlignHCenter);
    // Four rects in one row give four buttons, left to right.
    addChoiceSet(honours, ChoiceGroup::OfficeHonors, "OfficeHonorsRadioButton",
                 {{47, 252, 115, 20}, {175, 252, 121, 20}, {306, 252, 94, 20}, {410, 252, 140, 20}},
                 ui::standardFont());
}

}  // namespace zv::wizard::qt
