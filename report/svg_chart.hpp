// Bar charts drawn by Qt Charts and rendered as an inline SVG element.
#pragma once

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
    QString valueAxis;        // the axis title of the counts
};

// The chart as an <svg> element of `width` by `height` points, ready to go
// into an HTML page (no XML declaration). Ids inside it start with `idPrefix`,
// so several charts on one page do not take each other's gradients.
QString chartSvg(const BarChart& chart, int width, int height, const QString& idPrefix);

}  // namespace zv::report
