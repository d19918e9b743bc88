// Placing controls by the layout tables' coordinates.
#include "ui/placement.hpp"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <optional>

#include "ui/fit_memory.hpp"

namespace zv::ui {

namespace {
// The font a label was placed with, before any shrinking.
const char* const kPlacedFont = "placedFont";
// The fixed distance of a table label's lines.
const char* const kLinePitch = "linePitch";
// Set on a control whose type is to be fitted when it first shows.
const char* const kFitLater = "fitLater";
thread_local int fitLaterDepth = 0;

// Marks `control` instead of fitting it, inside a FitLater or while marked.
bool deferred(QWidget* control) {
    if (fitLaterDepth > 0) control->setProperty(kFitLater, true);
    return fitLaterDepth > 0 || fitIsMarked(control);
}

// A table of lines, each drawn on its own row of the layout's fixed pitch
// whatever the font's own line spacing, so that columns in different fonts
// (bold roll numbers beside plain entries) keep their rows level.
class TableLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int pitch = property(kLinePitch).toInt();
        const QRect room = contentsRect();
        const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
        const QStringList lines = text().split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QRect row(room.left(), room.top() + i * pitch, room.width(), pitch);
            style()->drawItemText(&painter, row, int(across | Qt::AlignVCenter), palette(), isEnabled(), lines[i],
                                  foregroundRole());
        }
    }
};

}  // namespace

QRect tableLineRect(const QLabel* label, int line) {
    const int pitch = label->property(kLinePitch).toInt();
    const QRect room = label->contentsRect();
    if (pitch <= 0) return room;
    return QRect(room.left(), room.top() + line * pitch, room.width(), pitch);
}

QLabel* placeLabel(QWidget* parent, QPoint origin, const char* name, QRect rect, const QStringList& lines,
                   const QFont& font, Qt::Alignment alignment) {
    QLabel* label =
        lines.size() > 1 ? place<TableLabel>(parent, origin, name, rect) : place<QLabel>(parent, origin, name, rect);
    if (lines.size() > 1) label->setProperty(kLinePitch, kTableLinePitch);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // Multi-line labels are tables read from the top; one-liners sit centred
    // in their height like the fields beside them.
    label->setAlignment(alignment | (lines.size() > 1 ? Qt::AlignTop : Qt::AlignVCenter));
    label->setText(lines.join('\n'));
    label->setProperty(kPlacedFont, font);
    shrinkToFit(label);
    return label;
}

void setFittedText(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    const QVariant placed = label->property(kPlacedFont);
    if (placed.isValid()) label->setFont(placed.value<QFont>());
    shrinkToFit(label);
}

namespace {

// The width a radio button's or checkbox's indicator and label take.
int neededWidth(const QAbstractButton* button) {
    const QStyle* style = button->style();
    const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
    if (qobject_cast<const QPushButton*>(button))
        return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                           nullptr, button);
    return indicator + spacing + text;
}

}  // namespace

FitLater::FitLater() { ++fitLaterDepth; }
FitLater::~FitLater() { --fitLaterDepth; }
bool fittingLater() { return fitLaterDepth > 0; }

bool fitIsMarked(const QWidget* control) { return control->property(kFitLater).toBool(); }

void clearFitMark(QWidget* control) { control->setProperty(kFitLater, QVariant()); }

void fitMarked(QWidget* parent) {
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (fitIsMarked(label)) {
            clearFitMark(label);
            shrinkToFit(label);
        }
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>())
        if (fitIsMarked(button)) {
            clearFitMark(button);
            shrinkToFit(button);
        }
}

namespace {

// The width of one line of a label in a font. The page panel fits the same
// few texts again and again (a skill table, a benefit column, for every term
// and career), and measuring a line shapes it; the widths are kept. A font
// is told apart by its key, which holds its family, size and style (made
// once for all the lines measured in it: making it costs more than finding a
// width); the store is emptied when it grows large, so it stays small.
int lineWidth(const QString& fontKey, const QFontMetrics& metrics, const QString& line) {
    static QHash<QString, int> widths;
    QString key = fontKey;
    key += QChar(0);
    key += line;
    if (const auto found = widths.constFind(key); found != widths.constEnd()) return *found;
    if (widths.size() >= 4096) widths.clear();
    const int width = metrics.horizontalAdvance(line);
    widths.insert(key, width);
    return width;
}

// The width of the widest of `lines` in `font`.
int widestLine(const QFont& font, const QFontMetrics& metrics, const QStringList& lines) {
    const QString fontKey = font.key();
    int width = 0;
    for (const QString& line : lines) width = std::max(width, lineWidth(fontKey, metrics, line));
    return width;
}

// What decides the size a control's text is fitted to, for the fit memory:
// the control's kind and room, the font asked for, the face and pixel size it
// came to, and the text.
QString fitKey(const QString& control, const QFont& font, const QFontInfo& face, const QString& text) {
    QString key = control;
    for (const QString& part : {font.key(), face.family(), face.styleName(), QString::number(face.pixelSize()), text}) {
        key += QChar(0);
        key += part;
    }
    return key;
}

}  // namespace

int shrinkToFit(QLabel* label) {
    if (deferred(label)) return label->font().pixelSize();
    QFont font = label->font();
    const QFontInfo face(font);
    int pixels = face.pixelSize();
    const QStringList lines = label->text().split('\n');
    const QSize room = label->contentsRect().size() - QSize(2 * label->margin(), 2 * label->margin());
    const bool wraps = label->wordWrap();
    const QString text = label->text();
    const int pitch = label->property(kLinePitch).toInt();
    const auto fits = [&lines, &text, room, wraps, pitch](const QFont& f) {
        const QFontMetrics metrics(f);
        if (pitch > 0) {
            const int width = widestLine(f, metrics, lines);
            const int height = metrics.lineSpacing() * (static_cast<int>(lines.size()) - 1) + metrics.height();
            return width <= room.width() && metrics.height() <= pitch && height <= room.height();
        }
        if (wraps)
            return metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text).height() <=
                   room.height();
        const int width = widestLine(f, metrics, lines);
        const int height = metrics.lineSpacing() * (static_cast<int>(lines.size()) - 1) + metrics.height();
        return width <= room.width() && height <= room.height();
    };
    FitMemory* memory = FitMemory::active();
    const QString key = memory ? fitKey(QStringLiteral("label %1 %2 %3 %4")
                                            .arg(room.width())
                                            .arg(room.height())
                                            .arg(wraps ? 1 : 0)
                                            .arg(pitch),
                                        font, face, text)
                               : QString();
    if (const std::optional<int> known = memory ? memory->recall(key) : std::nullopt) {
        if (*known != pixels) font.setPixelSize(pixels = *known);
    } else {
        while (pixels > 8 && !fits(font)) font.setPixelSize(--pixels);
        if (memory) memory->remember(key, pixels);
    }
    if (font != label->font()) label->setFont(font);
    return pixels;
}

int shrinkToFit(QAbstractButton* button) {
    if (deferred(button)) return button->font().pixelSize();
    QFont font = button->font();
    const QFontInfo face(font);
    int pixels = face.pixelSize();
    FitMemory* memory = FitMemory::active();
    const char* kind = qobject_cast<const QPushButton*>(button)    ? "push"
                       : qobject_cast<const QRadioButton*>(button) ? "radio"
                                                                   : "check";
    const QString key = memory ? fitKey(QStringLiteral("%1 button %2").arg(QLatin1String(kind)).arg(button->width()),
                                        font, face, button->text())
                               : QString();
    if (const std::optional<int> known = memory ? memory->recall(key) : std::nullopt) {
        if (*known != pixels) {
            font.setPixelSize(pixels = *known);
            button->setFont(font);
        }
        return pixels;
    }
    while (pixels > 8 && neededWidth(button) > button->width()) {
        font.setPixelSize(--pixels);
        button->setFont(font);
    }
    if (memory) memory->remember(key, pixels);
    return pixels;
}

}  // namespace zv::ui
