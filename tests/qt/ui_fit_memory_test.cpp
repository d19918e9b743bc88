// Fitted type sizes kept between runs: a size comes back only for the same
// control, room, font and text, and gives the control the font measuring
// would have given it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/fit_memory.hpp"
#include "ui/placement.hpp"

namespace zv::ui {
namespace {

// A font in the default family that differs only in pixel size and weight, so these are the only
// font conditions the fits vary.
QFont pixelFont(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A control to fit, made under `parent`; returns the font it ends with.
using Fitting = std::function<QFont(QWidget* parent)>;

// The label is 13 pixels per line plus 8 high. For example, the two-line table is 34 high. The
// result is the font of the label that placeLabel returns.
QFont labelFit(QWidget* parent, int width, const QStringList& lines, const QFont& font) {
    return placeLabel(parent, {0, 0}, "Fitted", {0, 0, width, 13 * static_cast<int>(lines.size()) + 8}, lines, font)
        ->font();
}

// A word-wrapped label 30 high, whose font shrinkToFit decides.
QFont wrappedFit(QWidget* parent, int width, const QString& text, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setGeometry(0, 0, width, 30);
    label->setWordWrap(true);
    label->setFont(font);
    label->setText(text);
    shrinkToFit(label);
    return label->font();
}

// The same fit for any button class, at a height of 20.
template <class B>
QFont buttonFit(QWidget* parent, int width, const QString& caption, const QFont& font) {
    auto* button = new B(parent);
    button->setGeometry(0, 0, width, 20);
    button->setFont(font);
    button->setText(caption);
    shrinkToFit(button);
    return button->font();
}

// Wide enough at 14 px that a 120-wide label has to shrink; the first test asserts this.
const QString kLong = QStringLiteral("Benefits Remaining: 12");

// Controls that differ from the first in one thing that decides the size.
const struct {
    const char* what;
    Fitting fit;
} kFittings[] = {
    {"a label", [](QWidget* p) { return labelFit(p, 120, {kLong}, pixelFont(14)); }},
    {"narrower", [](QWidget* p) { return labelFit(p, 100, {kLong}, pixelFont(14)); }},
    {"another text", [](QWidget* p) { return labelFit(p, 120, {kLong + "!!"}, pixelFont(14)); }},
    {"bold", [](QWidget* p) { return labelFit(p, 120, {kLong}, pixelFont(14, true)); }},
    {"larger", [](QWidget* p) { return labelFit(p, 120, {kLong}, pixelFont(16)); }},
    {"a table",
     [](QWidget* p) {
         return labelFit(p, 120, {kLong, "Cash"}, pixelFont(14));
     }},
    {"word-wrapped", [](QWidget* p) { return wrappedFit(p, 60, kLong, pixelFont(14)); }},
    {"a push button", [](QWidget* p) { return buttonFit<QPushButton>(p, 120, kLong, pixelFont(14)); }},
    {"a radio button", [](QWidget* p) { return buttonFit<QRadioButton>(p, 120, kLong, pixelFont(14)); }},
    {"a checkbox", [](QWidget* p) { return buttonFit<QCheckBox>(p, 120, kLong, pixelFont(14)); }},
    {"a wide checkbox", [](QWidget* p) { return buttonFit<QCheckBox>(p, 400, kLong, pixelFont(14)); }},
};

// All controls share one parent and are destroyed when it goes, and only their fonts are kept.
// Whatever memory is active while this runs is consulted for each fit.
std::vector<QFont> fitEach() {
    QWidget parent;
    std::vector<QFont> fonts;
    for (const auto& f : kFittings) fonts.push_back(f.fit(&parent));
    return fonts;
}

TEST(FitMemory, ASizeComesBackOnlyForWhatDecidedItAndAsMeasured) {
    // Taken before any FitMemory exists, so every size here is measured.
    const std::vector<QFont> measured = fitEach();  // no memory
    ASSERT_LT(measured[0].pixelSize(), 14) << "the first label must need shrinking to show anything";
    QTemporaryDir folder;
    // The file sits in a folder that does not exist yet, so a successful save shows that the
    // folder is created.
    const QString file = folder.filePath("cache/fitted-type");
    {
        // With no file yet, every fit is measured and learned, and none is recalled.
        FitMemory learning(file);
        EXPECT_EQ(fitEach(), measured);
        EXPECT_EQ(learning.size(), static_cast<int>(std::size(kFittings))) << "each differs in what decides its size";
        EXPECT_EQ(learning.recalled(), 0);
        ASSERT_TRUE(learning.save());
    }
    FitMemory next(file);
    EXPECT_EQ(next.size(), static_cast<int>(std::size(kFittings)));
    QWidget parent;
    for (size_t i = 0; i < std::size(kFittings); ++i) {
        const int before = next.recalled();
        const QFont font = kFittings[i].fit(&parent);
        EXPECT_EQ(font, measured[i]) << kFittings[i].what;
        EXPECT_EQ(font.pixelSize(), measured[i].pixelSize()) << kFittings[i].what;
        // Exactly one recall per control shows that no size was measured again.
        EXPECT_EQ(next.recalled(), before + 1) << kFittings[i].what << " was measured again";
    }
}

TEST(FitMemory, AFileFromOtherConditionsOrDamagedGivesNoSizes) {
    QWidget measuring;
    // Measured before any memory exists, as the value every damaged file must still produce.
    const QFont measured0 = kFittings[0].fit(&measuring);  // no memory
    QTemporaryDir folder;
    const QString file = folder.filePath("fitted-type");
    {
        FitMemory learning(file);
        fitEach();
        ASSERT_TRUE(learning.save());
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray written = in.readAll();
    in.close();
    // The first line holds the conditions and each later line holds one size. `line` is the length
    // of the first size line, including its newline.
    const qsizetype firstLine = written.indexOf('\n') + 1;
    const QByteArray conditions = written.left(firstLine);
    const QByteArray sizes = written.mid(firstLine);
    const qsizetype line = sizes.indexOf('\n') + 1;
    // More than two size lines are needed, so that swapping and damaging them leave sizes behind.
    ASSERT_GT(sizes.size(), 2 * line);
    const struct {
        const char* what;
        QByteArray text;
        int sizes;
    } cases[] = {
        {"as written", written, static_cast<int>(std::size(kFittings))},
        {"another program version", QByteArray(conditions).replace("program", "program 0.0") + sizes, 0},
        {"other conditions", "zelvars fitted type 2; program 9; Qt 6; 96x96 dpi\n" + sizes, 0},
        {"empty", "", 0},
        {"no sizes", conditions, 0},
        {"a hash damaged", conditions + "z" + sizes.mid(1), 0},
        {"a size damaged", conditions + sizes.left(line - 2) + "x\n" + sizes.mid(line), 0},
        {"two sizes out of order", conditions + sizes.mid(line, line) + sizes.left(line) + sizes.mid(2 * line), 0},
        {"the last line cut short", written.chopped(1), 0},
    };
    // Each case overwrites the file and opens a fresh memory from it. A rejected file gives no
    // sizes, and the fit must still match the measurement.
    for (const auto& c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text);
        out.close();
        FitMemory memory(file);
        EXPECT_EQ(memory.size(), c.sizes) << c.what;
        QWidget parent;
        EXPECT_EQ(kFittings[0].fit(&parent), measured0) << c.what;
    }
}

// A file that grew past its limit keeps the sizes the run that wrote it used.
TEST(FitMemory, PastItsLimitTheFileKeepsWhatTheLastRunUsed) {
    QTemporaryDir folder;
    const QString file = folder.filePath("fitted-type");
    const auto text = [](int i) { return QStringLiteral("Benefit %1").arg(i); };
    {
        FitMemory first(file);
        QWidget parent;
        // Ten more distinct texts than the limit, each a separate entry.
        for (int i = 0; i < FitMemory::kMostSizes + 10; ++i) labelFit(&parent, 120, {text(i)}, pixelFont(14));
        ASSERT_TRUE(first.save());
    }
    {
        FitMemory second(file);
        // The first save wrote every size that run measured, even past the limit.
        EXPECT_EQ(second.size(), FitMemory::kMostSizes + 10) << "all were measured in the run that wrote them";
        QWidget parent;
        // Five sizes are recalled and one ("Cash") is new, so this run uses six.
        for (int i = 0; i < 5; ++i) labelFit(&parent, 120, {text(i)}, pixelFont(14));
        labelFit(&parent, 120, {QStringLiteral("Cash")}, pixelFont(14));
        EXPECT_EQ(second.recalled(), 5);
        ASSERT_TRUE(second.save());
    }
    FitMemory third(file);
    // A file saved past its limit keeps only the six sizes the run that wrote it used.
    EXPECT_EQ(third.size(), 6);
    QWidget parent;
    for (int i = 0; i < 5; ++i) labelFit(&parent, 120, {text(i)}, pixelFont(14));
    labelFit(&parent, 120, {QStringLiteral("Cash")}, pixelFont(14));
    EXPECT_EQ(third.recalled(), 6);
}

TEST(FitMemory, OnlyWhileOneLivesIsItAsked) {
    EXPECT_EQ(FitMemory::active(), nullptr);
    QTemporaryDir folder;
    {
        // While this memory lives, active() returns it and fits are recorded in it.
        FitMemory memory(folder.filePath("fitted-type"));
        EXPECT_EQ(FitMemory::active(), &memory);
        QWidget parent;
        kFittings[0].fit(&parent);
        // A single fit while the memory is active records exactly one size.
        EXPECT_EQ(memory.size(), 1);
    }
    EXPECT_EQ(FitMemory::active(), nullptr);
}

}  // namespace
}  // namespace zv::ui
