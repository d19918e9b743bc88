// Fitting a label's type to its room: the size chosen is the largest at
// which every line fits, however often the same texts and fonts come back.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "ui/placement.hpp"

namespace zv::ui {
namespace {

// The size a label of `width` pixels takes for `lines` in `font`, measured
// here line by line: the largest pixel size, down to 8, at which each fits.
int sizeThatFits(QFont font, const QStringList& lines, int width) {
    int pixels = font.pixelSize();
    for (; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= width) break;
    }
    return pixels;
}

TEST(Placement, FittedTextTakesTheLargestSizeThatFitsAsTextsAndFontsComeBack) {
    QWidget parent;
    QFont plain;
    plain.setPixelSize(13);
    QFont bold = plain;
    bold.setBold(true);
    const QString shortText = QStringLiteral("Muster");
    const QString longText = QStringLiteral("Benefits Remaining: 12 rolls of which 3 cash");
    const QString otherLong = QStringLiteral("Cash Remaining: 3 rolls at the bureau's table");
    const struct {
        QFont font;
        QString text;
    } steps[] = {
        {plain, longText}, {plain, shortText}, {plain, longText}, {bold, longText},
        {bold, otherLong}, {plain, otherLong}, {bold, shortText}, {bold, longText},
    };
    for (const int width : {300, 180, 120}) {
        QLabel* label = placeLabel(&parent, {0, 0}, "Fitted", {0, 0, width, 20}, {shortText}, plain, Qt::AlignLeft);
        int step = 0;
        for (const auto& s : steps) {
            label->setProperty("placedFont", QVariant());  // set below, as a page does when its font changes
            label->setFont(s.font);
            label->setText({});
            setFittedText(label, s.text);
            const int room = label->contentsRect().width();
            EXPECT_EQ(label->font().pixelSize(), sizeThatFits(s.font, {s.text}, room))
                << "width " << width << ", step " << step;
            EXPECT_EQ(label->font().bold(), s.font.bold()) << "width " << width << ", step " << step;
            ++step;
        }
        delete label;
    }
}

}  // namespace
}  // namespace zv::ui
