// Placing controls by the layout tables' coordinates, which are positions in
// the main window's content area (or in the dialog), whatever the parent.
#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace zv::ui {

// Makes a child of `parent`, which sits at `origin` in the window, at the
// window rectangle `rect`, with `name` as its object name.
template <class W>
W* place(QWidget* parent, QPoint origin, const char* name, QRect rect) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(rect.translated(-origin));
    return widget;
}

// The rows of the layout's tables, in the window's pixels.
inline constexpr int kTableLinePitch = 13;

// A label of one or more lines, its font made smaller where its widest line
// would not fit (see shrinkToFit). The lines of a label of several are drawn
// kTableLinePitch apart, whatever the font's own spacing.
QLabel* placeLabel(QWidget* parent, QPoint origin, const char* name, QRect rect, const QStringList& lines,
                   const QFont& font, Qt::Alignment alignment = Qt::AlignLeft);

// Where a table label of placeLabel draws its line `line` (from 0), in the
// label's own coordinates.
QRect tableLineRect(const QLabel* label, int line);

// Gives a label of placeLabel a new text, fitted afresh from the font it was
// placed with.
void setFittedText(QLabel* label, const QString& text);

// Makes the font of a radio button, checkbox or push button smaller, step by
// step, until its caption fits its fixed width (fonts wider than the layout assumed clip
// otherwise); returns the pixel size it ends with.
int shrinkToFit(QAbstractButton* button);
// The same for a label's lines, in width and height (a word-wrapping label's
// text within its rectangle): a larger desktop font or
// a wider face must not cut off their ends ("Character Name:" losing its colon).
int shrinkToFit(QLabel* label);

// While one lives, the shrinkToFit calls of this thread only mark their
// control, to be fitted by fitMarked when it first shows: measuring type is
// much of the cost of building a page nobody may see. A marked control is
// left marked (its font as placed) by later calls until fitMarked; the calls
// then return the font's own pixel size (-1 for a font sized in points).
class FitLater {
public:
    FitLater();
    ~FitLater();
    FitLater(const FitLater&) = delete;
    FitLater& operator=(const FitLater&) = delete;
};
// Whether a FitLater lives on this thread.
bool fittingLater();
// Whether `control` waits for fitMarked.
bool fitIsMarked(const QWidget* control);
// Fits every marked label and button under `parent` (radio buttons too; a
// caller that fits a set of them to one size clears theirs first with
// clearFitMark), and clears their marks.
void fitMarked(QWidget* parent);
void clearFitMark(QWidget* control);

}  // namespace zv::ui
