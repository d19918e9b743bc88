// Bar charts drawn by Qt Charts and rendered as an inline SVG element.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv::report {

// One series of a bar chart: its name and one value per category.
struct BarSeries {
    QString name;
    std::vector<double> values;
};

struct BarChart {
    QString title;
    QStringList categories;
    std::vector<BarSeries> series;
    bool horizontal = false;  // long category names read better down the side
    bool stacked = false;     // the series add up to one bar per category
    QString valueAxis;        // the axis title of the counts: what is counted
    QString categoryAxis;     // the axis title of the categories, if they need one
};

// The font of every label of a chart, and the one a reader (or test) measures
// them with: a family every browser and printer has a match for.
QFont chartLabelFont();

// The chart as an <svg> element `width` points wide, ready to go into an
// HTML page (no XML declaration). Its height is `height` or more: a chart
// grows to give each category label its whole text, down the side one row a
// category, along the foot turned upright when the labels are wider than
// their bars. Ids inside it start with `idPrefix`, so several charts on one
// page do not take each other's gradients.
QString chartSvg(const BarChart& chart, int width, int height, const QString& idPrefix);

}  // namespace zv::report
