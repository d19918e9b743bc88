// Page::Muster, mustering out: the counters, the choice of table and both benefit
// tables as the page prints them.
#include <QLabel>

#include "wizard/qt/page_geometry.hpp"
#include "wizard/qt/page_panel.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

// Builds the mustering out page: two counters, the table choice, and the roll, benefit and cash
// columns read across row by row.
void PagePanel::buildMusterPage(QWidget* muster) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont font = ui::standardFont();
    // A bold copy of the standard font, used only for the two counters.
    QFont bold = font;
    bold.setBold(true);
    const QFont small = ui::smallFont();

    ui::placeLabel(muster, origin, "MusterLabel", {166, 220, 270, 20}, {"Select Mustering Out Table"}, font,
                   Qt::AlignHCenter);
    ui::placeLabel(muster, origin, "MusterTRLabel", {126, 252, 145, 20}, {"Total Rolls Remaining:"}, font);
    // Kept so the count can change after the page is built; 8 is only the text it starts with.
    musterTotal_ = ui::placeLabel(muster, origin, "MusterTotalLabel", {271, 252, 17, 20}, {"8"}, bold);
    ui::placeLabel(muster, origin, "MusterCRLabel", {314, 252, 142, 20}, {"Cash Rolls Remaining:"}, font);
    // Kept for the same reason as the total; it starts at 3.
    musterCash_ = ui::placeLabel(muster, origin, "MusterCashLabel", {458, 252, 17, 20}, {"3"}, bold);
    addChoiceSet(muster, ChoiceGroup::Muster, "MusterRadioButton", {{187, 283, 126, 20}, {324, 283, 133, 20}}, font);
    // Ten lines: the heading, rolls 1 to 7, a blank and DM:, which puts the DM line level with the
    // gambling note under the tables.
    ui::placeLabel(muster, origin, "MusterRollLabel", {154, 304, 25, 133},
                   {"Roll", "1", "2", "3", "4", "5", "6", "7", "", "DM:"}, ui::smallBoldFont(), Qt::AlignHCenter);
    // A blank line opposite Roll, then six entries, so roll 3 reads +2 Edu here and 30000 in the
    // cash column, while roll 7 has a cash entry only.
    ui::placeLabel(muster, origin, "MusterMLabel", {207, 303, 89, 105},
                   {"", "Low Passage", "+2 Int", "+2 Edu", "Blade", "Gun", "Zelvar Ship"}, small);
    // Kept as a member so the cash column stays reachable after the build.
    cashColumn_ =
        ui::placeLabel(muster, origin, "MusterCLabel", {328, 303, 50, 105},
                       {"", "20000", "20000", "30000", "30000", "50000", "50000", "50000"}, small, Qt::AlignRight);
    QLabel* gambling = ui::placeLabel(muster, origin, "MusterDMLabel", {344, 414, 102, 31},
                                      {"+1 DM if character has Gambling skill"}, small);
    gambling->setWordWrap(true);
    gambling->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gambling->setFont(small);  // wrapped, it fits at a larger size than on one line
    // Wrapping and alignment are set first, so the fit is judged on the wrapped text in its 102 by
    // 31 box.
    ui::shrinkToFit(gambling);
}

}  // namespace zv::wizard::qt
