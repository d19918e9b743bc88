// The windows under a dark desktop palette and larger desktop fonts: every
// text readable against what is behind it, and none cut off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/about_box.hpp"
#include "dialogs/skill_dialog.hpp"
#include "dialogs/weapon_dialog.hpp"
#include "rules/rules_tables.hpp"
#include "tests/qt/wizard_window_fixture.hpp"
#include "ui/fit_memory.hpp"
#include "ui/placement.hpp"

using namespace zv;
using namespace zv::app;
using namespace zv::dialogs;
using namespace zv::wizard;
using namespace zv::test;
using zv::ui::tableLineRect;

namespace {

QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), base(0x2A, 0x2A, 0x2A), text(0xE6, 0xE6, 0xE6);
    for (auto [role, colour] :
         {std::pair{QPalette::Window, window}, std::pair{QPalette::WindowText, text}, std::pair{QPalette::Base, base},
          std::pair{QPalette::Text, text}, std::pair{QPalette::Button, window}, std::pair{QPalette::ButtonText, text}})
        dark.setColor(role, colour);
    return dark;
}

// Relative luminance and contrast ratio, as the usual accessibility rules
// define them: 1 for equal colours, 21 for black on white.
double luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What is painted behind a widget: the nearest ancestor that fills its
// background, else the window's.
QColor backgroundOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(QPalette::Window);
    return {};
}

// Every enabled label with text, and the text fields, against what is behind them.
void expectReadable(const QWidget* window, const char* where) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isEnabled()) continue;
        const QColor ink = label->palette().color(QPalette::Active, label->foregroundRole());
        EXPECT_GE(contrast(ink, backgroundOf(label)), 4.5)
            << where << ": " << label->objectName().toStdString() << " " << ink.name().toStdString() << " on "
            << backgroundOf(label).name().toStdString();
    }
    for (const QLineEdit* field : window->findChildren<QLineEdit*>()) {
        const QPalette p = field->palette();
        EXPECT_GE(contrast(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5)
            << where << ": " << field->objectName().toStdString();
    }
}

// The room a text has in a label, a radio button, a checkbox or a push button.
void expectWhole(const QWidget* window, const std::string& where) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split('\n');
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        int height = metrics.lineSpacing() * (static_cast<int>(lines.size()) - 1) + metrics.height();
        if (label->wordWrap()) {
            widest = 0;
            height =
                metrics
                    .boundingRect(QRect(0, 0, label->contentsRect().width(), 1 << 20), Qt::TextWordWrap, label->text())
                    .height();
        }
        EXPECT_LE(widest, label->contentsRect().width()) << where << ": " << label->objectName().toStdString();
        EXPECT_LE(height, label->contentsRect().height()) << where << ": " << label->objectName().toStdString();
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) continue;
        const QStyle* style = button->style();
        int room = button->width();
        if (qobject_cast<const QRadioButton*>(button))
            room -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        else if (qobject_cast<const QCheckBox*>(button))
            room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else
            room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), room)
            << where << ": " << button->objectName().toStdString();
    }
}

class WindowTheme : public WindowFixture {
protected:
    void TearDown() override {
        QApplication::setPalette(paletteBefore_);
        QApplication::setFont(fontBefore_);
        WindowFixture::TearDown();
    }
    // Builds the main window anew, so it takes up the desktop's font, with
    // every page's type fitted as when the page shows.
    void rebuildWindow() {
        dropWindow();
        makeWindow();
        window->show();
        window->pagePanel().fitAllPages();
    }

private:
    QPalette paletteBefore_ = QApplication::palette();
    QFont fontBefore_ = QApplication::font();
};

TEST_F(WindowTheme, EveryTextReadsUnderADarkPalette) {
    QApplication::setPalette(darkPalette());
    rebuildWindow();
    rollInWindow({});
    for (int page = 0; page < kPageCount; ++page) {
        window->pagePanel().setCurrentIndex(page);
        expectReadable(window->pagePanel().widget(page), ("page " + std::to_string(page)).c_str());
    }
    expectReadable(window.get(), "main window");
    AboutBox about;
    about.show();
    expectReadable(&about, "About box");
}

// Whether any pixel of the rows `rows` of an image differs clearly from the
// background: some of a line's ink.
bool hasInk(const QImage& image, const QRect& rows, const QColor& background) {
    for (int y = std::max(rows.top(), 0); y <= std::min(rows.bottom(), image.height() - 1); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(QColor(image.pixel(x, y)).lightness() - background.lightness()) > 40) return true;
    return false;
}

TEST_F(WindowTheme, TableLinesStayOnTheirRowsWhateverTheFont) {
    // Spacing well below the tables' pitch, about at it, and above it.
    for (int pixels : {8, 10, 12, 16}) {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        rebuildWindow();
        const auto rollRow = [this](const char* rolls, int line) {
            QLabel* label = find<QLabel>(rolls);
            return tableLineRect(label, line).translated(label->mapTo(window.get(), QPoint()));
        };
        for (const char* column : {"SkillLabel1", "SkillLabel2", "SkillLabel3", "SkillLabel4"}) {
            // Entry k stands beside roll number k, the last beside "DM+4:".
            QLabel* label = find<QLabel>(column);
            const QPoint at = label->mapTo(window.get(), QPoint());
            for (int line : {0, 9, 11})
                EXPECT_EQ(tableLineRect(label, line).translated(at).center().y(),
                          rollRow("SkillRollLabel", line + 1).center().y())
                    << pixels << "px, " << column << " line " << line;
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QStringList lines = label->text().split('\n');
            if (lines.size() < 2) continue;
            const QImage image = label->grab().toImage();
            const QColor background = label->palette().color(QPalette::Window);
            for (int i = 0; i < lines.size(); ++i)
                EXPECT_EQ(hasInk(image, tableLineRect(label, i), background), !lines[i].trimmed().isEmpty())
                    << pixels << "px, " << label->objectName().toStdString() << " line " << i << " \""
                    << lines[i].toStdString() << "\" drawn on its own row";
        }
    }
}

TEST_F(WindowTheme, NoTextIsCutOffWithLargerDesktopFonts) {
    const QFont base = QApplication::font();
    for (double scale : {1.0, 1.25, 1.5}) {
        const std::string where = std::to_string(scale) + "x";
        QFont larger = base;
        larger.setPointSizeF(base.pointSizeF() * scale);
        QApplication::setFont(larger);
        rebuildWindow();
        expectWhole(window.get(), where + " main window");
        // The texts a career writes into the pages: the promotion skill page.
        rollInWindow({.intl = 8, .edu = 9});
        click("CollegeRadioButton0");
        script({T(7), T(5), T(8), D(4), T(7), T(9), T(8), T(7)});
        click("CollegeButton");
        ASSERT_EQ(pageShown(), Page::Skill);
        expectWhole(window.get(), where + " main window, promotion skill page");
        AboutBox about;
        expectWhole(&about, where + " About box");
        dialogs::SelectSkillDialog skills(session);
        skills.fill("Space", Module1::GetSkillSet(session, "Space"));
        expectWhole(&skills, where + " skill dialog");
        WeaponDialog weapons(session, WeaponKind::Gun);
        weapons.Fill(Module1::GetGunSet(session));
        expectWhole(&weapons, where + " weapon dialog");
    }
}

// The font of every label and button of a window, by name and text.
std::vector<std::string> fontsOf(const QWidget* window) {
    std::vector<std::string> fonts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        fonts.push_back(label->objectName().toStdString() + " " + label->text().toStdString() + ": " +
                        label->font().toString().toStdString());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        fonts.push_back(button->objectName().toStdString() + " " + button->text().toStdString() + ": " +
                        button->font().toString().toStdString());
    return fonts;
}

// Sizes kept from an earlier run give every page the fonts measuring gives it,
// with the desktop's font or a larger one (where most texts shrink).
TEST_F(WindowTheme, RememberedTypeSizesGiveTheFontsMeasuringGives) {
    const QFont base = QApplication::font();
    for (double scale : {1.0, 1.5}) {
        const std::string where = std::to_string(scale) + "x";
        QFont larger = base;
        larger.setPointSizeF(base.pointSizeF() * scale);
        QApplication::setFont(larger);
        rebuildWindow();
        const std::vector<std::string> measured = fontsOf(window.get());
        QTemporaryDir folder;
        const QString file = folder.filePath("fitted-type");
        {
            ui::FitMemory learning(file);
            rebuildWindow();
            EXPECT_EQ(fontsOf(window.get()), measured) << where;
            ASSERT_TRUE(learning.save());
        }
        ui::FitMemory next(file);
        const int known = next.size();
        rebuildWindow();
        EXPECT_EQ(fontsOf(window.get()), measured) << where;
        EXPECT_GT(next.recalled(), 50) << where;
        EXPECT_EQ(next.size(), known) << where << ": a size was measured again";
    }
}

}  // namespace
