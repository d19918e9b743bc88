// Page::Skill and Page::Reenlist: the skill tables as the skill page prints them, and the
// reenlistment choice.
#include <QLabel>

#include "wizard/qt/page_geometry.hpp"
#include "wizard/qt/page_panel.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

// Builds the skill page: a heading, the five table buttons, a roll column and one label column per
// table read across row by row.
void PagePanel::buildSkillPage(QWidget* skill) {
    const QPoint origin = kPlacardRect.topLeft();
    const QFont small = ui::smallFont();
    // Kept as a member so the heading stays reachable after the build.
    skillHeading_ = ui::placeLabel(skill, origin, "SkillLabel", {166, 220, 268, 20}, {"Select Skill Table"},
                                   ui::standardFont(), Qt::AlignHCenter);
    // Five rects give five buttons, each 30 high rather than 20, set in the small bold font.
    addChoiceSet(skill, ChoiceGroup::Skill, "SkillRadioButton",
                 {{65, 252, 75, 30}, {150, 252, 91, 30}, {251, 252, 88, 30}, {349, 252, 88, 30}, {447, 252, 85, 30}},
                 ui::smallBoldFont());
    // Thirteen lines: the heading, rolls 1 to 10, a blank and DM+4:, level with the condition line
    // that ends each table column.
    ui::placeLabel(skill, origin, "SkillRollLabel", {26, 275, 42, 186},
                   {"Roll", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "DM+4:"}, ui::smallBoldFont(),
                   Qt::AlignHCenter);
    // Starts lower than the roll column, skipping its heading line; its twelve lines are rolls 1
    // to 10, a blank and the DM+4 condition, so roll 3 on this table reads Gun Combat.
    ui::placeLabel(skill, origin, "SkillLabel1", {85, 288, 68, 155},
                   {"+1 Str", "Gambling", "Gun Combat", "Carousing", "Gun Combat", "Brawling", "+1 Edu", "+1 Str",
                    "+1 End", "+1 Dex", "", "if Str 9+"},
                   small);
    // Pushed in this order, so skillColumns_ holds SkillLabel2, 3 and 4 at indices 0 to 2.
    skillColumns_.push_back(ui::placeLabel(skill, origin, "SkillLabel2", {170, 288, 69, 155},
                                           {"Jack-o-T", "+1 Edu", "Gun Combat", "Carousing", "Gun Combat", "Gambling",
                                            "+1 Edu", "Jack-o-T", "Streetwise", "+1 Int", "", "if terms 3+"},
                                           small));
    skillColumns_.push_back(ui::placeLabel(skill, origin, "SkillLabel3", {271, 288, 67, 155},
                                           {"+1 Int", "Gambling", "Carousing", "+1 Edu", "Computer", "Vehicle",
                                            "+1 Int", "+1 Edu", "Streetwise", "+1 Int", "", "if rank O1+"},
                                           small));
    skillColumns_.push_back(ui::placeLabel(skill, origin, "SkillLabel4", {369, 288, 67, 155},
                                           {"Admin", "Admin", "Computer", "Vacc Suit", "Gun Combat", "Space", "Liaison",
                                            "+1 Edu", "Leader", "+1 Soc", "", "if rank O4+"},
                                           small));
    // Has a blank heading line and three entries only, so its condition comes as a separate label
    // placed lower, in the DM+4 row.
    officeSkillColumn_ = ui::placeLabel(skill, origin, "SkillLabel5", {468, 275, 95, 144},
                                        {"", "Forward Observer", "Zero-G Combat", "Communications"}, small);
    officeSkillCondition_ = ui::placeLabel(skill, origin, "SkillLabel6", {468, 431, 70, 12}, {"if rank O1+"}, small);
    // Top-left keeps the single line of this 12-pixel-high label at the top of its box.
    officeSkillCondition_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Builds the reenlistment page: a heading and a two-button choice set.
void PagePanel::buildReenlistPage(QWidget* reenlist) {
    const QPoint origin = kPlacardRect.topLeft();
    ui::placeLabel(reenlist, origin, "ReenlistLabel", {166, 220, 270, 20}, {"Select Reenlistment Option"},
                   ui::standardFont(), Qt::AlignHCenter);
    addChoiceSet(reenlist, ChoiceGroup::Reenlist, "ReenlistRadioButton", {{166, 252, 168, 20}, {351, 252, 94, 20}},
                 ui::standardFont());
}

}  // namespace zv::wizard::qt
