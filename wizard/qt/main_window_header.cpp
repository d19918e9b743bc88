// The main window's header: name, home tech level, sex, the six
// characteristic digits, noble title, Roll, age, office, rank and term.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

#include "wizard/qt/main_window.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::qt {

namespace {

QLineEdit* readOnlyField(QWidget* content, const char* name, QRect rect) {
    auto* field = place<QLineEdit>(content, {0, 0}, name, rect);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignCenter);
    // The digit fields are narrower than the usual margins allow.
    field->setTextMargins(0, 0, 0, 0);
    field->setStyleSheet("QLineEdit { padding: 0px; }");
    return field;
}

}  // namespace

void MainWindow::buildHeader(QWidget* content) {
    const QPoint origin(0, 0);
    const QFont font = standardFont();
    content->setFont(font);
    auto fieldAt = [this](HeaderField which) -> QLineEdit*& { return fields_[static_cast<size_t>(which)]; };

    placeLabel(content, origin, "NameLabel", {19, 36, 107, 20}, {"Character Name:"}, font);
    fieldAt(HeaderField::Name) = place<QLineEdit>(content, origin, "NameText", {132, 35, 144, 22});

    placeLabel(content, origin, "HomeTLLabel", {291, 36, 63, 20}, {"Home TL:"}, font);
    homeTL_ = place<QComboBox>(content, origin, "HomeTLPopupMenu", {363, 35, 59, 20});
    for (int row = 0; row < kHomeTechLevelRows; ++row)
        homeTL_->addItem(QString::number(homeTechLevelAtRow(row)), homeTechLevelAtRow(row));
    homeTL_->setCurrentIndex(0);
    homeTL_->setToolTip("Home World Tech Level");

    auto* sexGroup = place<QGroupBox>(content, origin, "SexGroupBox", {442, 12, 143, 52});
    sexGroup->setTitle("Sex");
    const QPoint groupOrigin(442, 12);
    sexButtons_[0] = place<QRadioButton>(sexGroup, groupOrigin, "SexRadioButton0", {451, 35, 59, 20});
    sexButtons_[0]->setText("Male");
    sexButtons_[1] = place<QRadioButton>(sexGroup, groupOrigin, "SexRadioButton1", {512, 35, 66, 20});
    sexButtons_[1]->setText("Female");
    auto* sexes = new QButtonGroup(sexGroup);
    sexes->addButton(sexButtons_[0], 0);
    sexes->addButton(sexButtons_[1], 1);
    sexButtons_[0]->setChecked(true);
    for (QRadioButton* sex : sexButtons_) shrinkToFit(sex);

    for (auto [name, y] : {std::pair{"Line1", 83}, std::pair{"Line2", 145}}) {
        auto* line = place<QFrame>(content, origin, name, {19, y, 566, 2});
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }

    placeLabel(content, origin, "UPPLabel", {19, 102, 29, 20}, {"UPP:"}, font);
    const struct {
        const char* name;
        HeaderField field;
        int x;
    } digits[] = {{"StrText", HeaderField::Str, 54},  {"DexText", HeaderField::Dex, 74},
                  {"EndText", HeaderField::End, 94},  {"IntText", HeaderField::Int, 114},
                  {"EduText", HeaderField::Edu, 134}, {"SocText", HeaderField::Soc, 154}};
    for (const auto& d : digits) fieldAt(d.field) = readOnlyField(content, d.name, {d.x, 102, 14, 22});

    placeLabel(content, origin, "NobilityLabel", {195, 102, 76, 20}, {"Noble Title:"}, font);
    fieldAt(HeaderField::Nobility) = readOnlyField(content, "NobilityText", {274, 104, 84, 20});

    rollButton_ = place<QPushButton>(content, origin, "UPPButton", {510, 103, 74, 20});
    rollButton_->setText("Roll");
    rollButton_->setAutoDefault(false);
    connect(rollButton_, &QPushButton::clicked, this, [this] {
        rollButton_->setFocus();
        if (confirmRoll && !confirmRoll()) return;
        wizard_.roll();
    });

    placeLabel(content, origin, "AgeLabel", {19, 163, 32, 20}, {"Age:"}, font);
    fieldAt(HeaderField::Age) = readOnlyField(content, "AgeText", {53, 163, 24, 22});
    placeLabel(content, origin, "OfficeLabel", {101, 163, 49, 20}, {"Office:"}, font);
    fieldAt(HeaderField::Office) = readOnlyField(content, "OfficeText", {153, 165, 121, 20});
    placeLabel(content, origin, "RankLabel", {302, 163, 39, 20}, {"Rank:"}, font);
    fieldAt(HeaderField::Rank) = readOnlyField(content, "RankText", {344, 165, 164, 20});
    placeLabel(content, origin, "TermLabel", {529, 163, 37, 20}, {"Term:"}, font);
    fieldAt(HeaderField::Term) = readOnlyField(content, "TermText", {570, 163, 15, 22});

    // A character file may bring longer texts than a field's default limit
    // of 32,767 characters; cutting them would lose them on the next save.
    for (QLineEdit* field : fields_) field->setMaxLength(std::numeric_limits<int>::max());
}

QLineEdit* MainWindow::field(HeaderField which) const { return fields_[static_cast<size_t>(which)]; }

void MainWindow::setText(HeaderField which, const std::string& text) {
    field(which)->setText(QString::fromStdString(text));
}

std::string MainWindow::text(HeaderField which) const { return field(which)->text().toStdString(); }

Sex MainWindow::sex() const {
    if (sexButtons_[0]->isChecked()) return Sex::Male;
    if (sexButtons_[1]->isChecked()) return Sex::Female;
    return Sex::None;
}

int MainWindow::homeTechLevel() const {
    return homeTL_->currentIndex() < 0 ? kNoHomeTechLevel : homeTL_->currentData().toInt();
}

void MainWindow::setSex(Sex sex) {
    if (sex == Sex::Male)
        sexButtons_[0]->setChecked(true);
    else if (sex == Sex::Female)
        sexButtons_[1]->setChecked(true);
}

void MainWindow::setHomeTechLevel(int level) { homeTL_->setCurrentIndex(homeTL_->findData(level)); }

}  // namespace zv::qt
