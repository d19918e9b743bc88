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
#include "ui/panel_cache_style.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

namespace {

// The six characteristic digits: field, object name, place and what they are.
const struct DigitField {
    // Which of the twelve header fields this digit fills; its index in fields_ is the field's enum
    // value.
    HeaderField field;
    const char* objectName;
    int x;
    const char* characteristic;
} kDigitFields[] = {
    {HeaderField::Str, "StrText", 54, "Strength"},   {HeaderField::Dex, "DexText", 74, "Dexterity"},
    {HeaderField::End, "EndText", 94, "Endurance"},  {HeaderField::Int, "IntText", 114, "Intelligence"},
    {HeaderField::Edu, "EduText", 134, "Education"}, {HeaderField::Soc, "SocText", 154, "Social Standing"}};

// Makes a field only the rules fill: the user can neither type in it nor tab to it, so it stays
// out of the header's tab order.
QLineEdit* readOnlyField(QWidget* content, const char* name, QRect rect) {
    auto* field = ui::place<QLineEdit>(content, {0, 0}, name, rect);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignCenter);
    // The digit fields are narrower than the usual margins allow.
    field->setTextMargins(0, 0, 0, 0);
    // Every one is repainted for every new character; its frame is copied
    // rather than drawn each time.
    field->setStyle(ui::panelCacheStyle());
    return field;
}

}  // namespace

// Builds every header control on `content`, fills fields_ and the sex and home tech level members,
// and wires the three user edits to headerEdited. It must run before any HeaderPort call, since
// those reach the fields through fields_.
void MainWindow::buildHeader(QWidget* content) {
    const QPoint origin(0, 0);
    const QFont font = ui::standardFont();
    content->setFont(font);
    // A reference into fields_, so one call both stores a new field and reads it back.
    auto fieldAt = [this](HeaderField which) -> QLineEdit*& { return fields_[static_cast<size_t>(which)]; };

    QLabel* nameLabel = ui::placeLabel(content, origin, "NameLabel", {19, 36, 107, 20}, {"Character Name:"}, font);
    fieldAt(HeaderField::Name) = ui::place<QLineEdit>(content, origin, "NameText", {132, 35, 144, 22});
    // Repainted for every new character too, with the widest frame of all.
    fieldAt(HeaderField::Name)->setStyle(ui::panelCacheStyle());
    nameLabel->setBuddy(fieldAt(HeaderField::Name));
    fieldAt(HeaderField::Name)->setAccessibleName("Character name");

    QLabel* homeTLLabel = ui::placeLabel(content, origin, "HomeTLLabel", {291, 36, 63, 20}, {"Home TL:"}, font);
    homeTL_ = ui::place<QComboBox>(content, origin, "HomeTLPopupMenu", {363, 35, 59, 20});
    homeTLLabel->setBuddy(homeTL_);
    homeTL_->setAccessibleName("Home tech level");
    homeTL_->setAccessibleDescription("The tech level of the character's home world");
    // Each item's data is the tech level itself, so homeTechLevel and setHomeTechLevel go by the
    // data, not by the row.
    for (int row = 0; row < kHomeTechLevelRows; ++row)
        homeTL_->addItem(QString::number(homeTechLevelAtRow(row)), homeTechLevelAtRow(row));
    homeTL_->setCurrentIndex(0);
    homeTL_->setToolTip("Home World Tech Level");

    auto* sexGroup = ui::place<QGroupBox>(content, origin, "SexGroupBox", {442, 12, 143, 52});
    sexGroup->setTitle("Sex");
    // The radio rects are written in the content's coordinates, like the rest; the group box's
    // corner is passed as the origin they are measured from, e.g. x 451 lands 9 pixels inside the
    // box.
    const QPoint groupOrigin(442, 12);
    sexButtons_[0] = ui::place<QRadioButton>(sexGroup, groupOrigin, "SexRadioButton0", {451, 35, 59, 20});
    sexButtons_[0]->setText("Male");
    sexButtons_[1] = ui::place<QRadioButton>(sexGroup, groupOrigin, "SexRadioButton1", {512, 35, 66, 20});
    sexButtons_[1]->setText("Female");
    // The group keeps the two buttons exclusive; Male is checked from the start.
    auto* sexes = new QButtonGroup(sexGroup);
    sexes->addButton(sexButtons_[0], 0);
    sexes->addButton(sexButtons_[1], 1);
    sexButtons_[0]->setChecked(true);
    for (QRadioButton* sex : sexButtons_) ui::shrinkToFit(sex);

    for (auto [name, y] : {std::pair{"Line1", 83}, std::pair{"Line2", 145}}) {
        auto* line = ui::place<QFrame>(content, origin, name, {19, y, 566, 2});
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    }

    QLabel* uppLabel = ui::placeLabel(content, origin, "UPPLabel", {19, 102, 29, 20}, {"UPP:"}, font);
    // The six digits sit 20 pixels apart, from x 54 to x 154, each 14 pixels wide.
    for (const auto& d : kDigitFields) fieldAt(d.field) = readOnlyField(content, d.objectName, {d.x, 102, 14, 22});
    uppLabel->setBuddy(fieldAt(HeaderField::Str));

    QLabel* nobilityLabel =
        ui::placeLabel(content, origin, "NobilityLabel", {195, 102, 76, 20}, {"Noble Title:"}, font);
    fieldAt(HeaderField::Nobility) = readOnlyField(content, "NobilityText", {274, 104, 84, 20});
    nobilityLabel->setBuddy(fieldAt(HeaderField::Nobility));

    rollButton_ = ui::place<QPushButton>(content, origin, "UPPButton", {510, 103, 74, 20});
    rollButton_->setText("Roll");
    rollButton_->setAutoDefault(false);
    rollButton_->setAccessibleDescription("Roll a new character's characteristics");
    // Focus moves to Roll before the document is asked, so even a refused roll leaves it there;
    // when mayRoll says no, nothing is rolled.
    connect(rollButton_, &QPushButton::clicked, this, [this] {
        rollButton_->setFocus();
        if (!document_.mayRoll()) return;
        wizard().roll();
    });

    const struct {
        const char* label;
        QRect labelRect;
        const char* caption;
        const char* field;
        HeaderField which;
        QRect fieldRect;
    } service[] = {
        {"AgeLabel", {19, 163, 32, 20}, "Age:", "AgeText", HeaderField::Age, {53, 163, 24, 22}},
        {"OfficeLabel", {101, 163, 49, 20}, "Office:", "OfficeText", HeaderField::Office, {153, 165, 121, 20}},
        {"RankLabel", {302, 163, 39, 20}, "Rank:", "RankText", HeaderField::Rank, {344, 165, 164, 20}},
        {"TermLabel", {529, 163, 37, 20}, "Term:", "TermText", HeaderField::Term, {570, 163, 15, 22}},
    };
    // Each service field's label is made its buddy, as the name, home tech level, UPP and noble
    // title labels are.
    for (const auto& s : service) {
        QLabel* label = ui::placeLabel(content, origin, s.label, s.labelRect, {s.caption}, font);
        fieldAt(s.which) = readOnlyField(content, s.field, s.fieldRect);
        label->setBuddy(fieldAt(s.which));
    }

    // What a screen reader says: each field's name (a label's buddy takes the
    // label's), and for the six digits the characteristic and its value.
    for (auto [which, name] : {std::pair{HeaderField::Nobility, "Noble title"}, std::pair{HeaderField::Age, "Age"},
                               std::pair{HeaderField::Office, "Office"}, std::pair{HeaderField::Rank, "Rank"},
                               std::pair{HeaderField::Term, "Term"}})
        fieldAt(which)->setAccessibleName(name);
    // A digit's accessible description starts as "not rolled yet", since its field is still empty
    // here.
    for (const auto& d : kDigitFields) {
        fieldAt(d.field)->setAccessibleName(d.characteristic);
        describeDigit(d.field);
    }
    for (QRadioButton* sex : sexButtons_) sex->setAccessibleDescription("The character's sex");

    // Tab goes through the controls one can change, header first, in reading order.
    setTabOrder(fieldAt(HeaderField::Name), homeTL_);
    // Only the controls the user can change are chained; the read-only fields take no focus.
    setTabOrder(homeTL_, sexButtons_[0]);
    setTabOrder(sexButtons_[0], sexButtons_[1]);
    setTabOrder(sexButtons_[1], rollButton_);

    // A character file may bring longer texts than a field's default limit
    // of 32,767 characters; cutting them would lose them on the next save.
    for (QLineEdit* field : fields_) field->setMaxLength(std::numeric_limits<int>::max());

    // Only user edits are reported here: textEdited does not fire on setText, so a name written by
    // the rules does not count.
    connect(fieldAt(HeaderField::Name), &QLineEdit::textEdited, this, &MainWindow::headerEdited);
    // Switching the sex fires toggled on both buttons, so headerEdited comes twice for one switch.
    for (QRadioButton* sex : sexButtons_) connect(sex, &QRadioButton::toggled, this, &MainWindow::headerEdited);
    // setHomeTechLevel also fires this, which is why a character put back counts as edited.
    connect(homeTL_, &QComboBox::currentIndexChanged, this, &MainWindow::headerEdited);
}

// Selecting all and inserting replaces the name in one edit, so the field's Undo brings the old
// name back whole.
void MainWindow::typeName(const QString& name) {
    QLineEdit* typed = field(HeaderField::Name);
    typed->selectAll();
    typed->insert(name);
}

// Every field is made in buildHeader; a call before it would return null.
QLineEdit* MainWindow::field(HeaderField which) const { return fields_[static_cast<size_t>(which)]; }

// Keeps a digit's spoken description in step with its text; for the other fields describeDigit
// finds no entry and does nothing.
void MainWindow::setText(HeaderField which, const std::string& text) {
    field(which)->setText(QString::fromStdString(text));
    describeDigit(which);
}

// Example: Strength showing "A" reads 10 in base 36 and is a letter, so the description is
// "Strength A (10)"; "7" gives "Strength 7", and an empty field "Strength not rolled yet".
void MainWindow::describeDigit(HeaderField which) {
    for (const auto& d : kDigitFields) {
        if (d.field != which) continue;
        QString value = field(which)->text();
        // A digit past 9 is a letter; the reader says its number too.
        bool isNumber = false;
        const int number = value.toInt(&isNumber, 36);
        if (isNumber && value.size() == 1 && value[0].isLetter()) value += QString(" (%1)").arg(number);
        field(which)->setAccessibleDescription(value.isEmpty() ? QString("%1 not rolled yet").arg(d.characteristic)
                                                               : QString("%1 %2").arg(d.characteristic, value));
    }
}

// Returns the UTF-8 form cached in readTexts_, converting again only when the shown text differs
// from the one last read.
std::string MainWindow::text(HeaderField which) const {
    const QString shown = field(which)->text();
    ReadText& read = readTexts_[static_cast<size_t>(which)];
    if (shown != read.shown) {
        read.utf8 = shown.toStdString();
        read.shown = shown;
    }
    return read.utf8;
}

// Sex::None only when neither button is checked.
Sex MainWindow::sex() const {
    if (sexButtons_[0]->isChecked()) return Sex::Male;
    if (sexButtons_[1]->isChecked()) return Sex::Female;
    return Sex::None;
}

// Falls back to kNoHomeTechLevel when no row is chosen, which happens after setHomeTechLevel is
// given a level no row holds.
int MainWindow::homeTechLevel() const {
    return homeTL_->currentIndex() < 0 ? kNoHomeTechLevel : homeTL_->currentData().toInt();
}

// Sex::None leaves the buttons as they are, since an exclusive group cannot be emptied.
void MainWindow::setSex(Sex sex) {
    if (sex == Sex::Male)
        sexButtons_[0]->setChecked(true);
    else if (sex == Sex::Female)
        sexButtons_[1]->setChecked(true);
}

// A level no row holds makes findData return -1, which clears the selection.
void MainWindow::setHomeTechLevel(int level) { homeTL_->setCurrentIndex(homeTL_->findData(level)); }

}  // namespace zv::wizard::qt
