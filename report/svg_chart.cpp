// Building a Qt Charts bar chart and painting it into a QSvgGenerator.
#include "report/svg_chart.hpp"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QStackedBarSeries>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace zv::report {

QFont chartLabelFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    return font;
}

namespace {

// Room a horizontal chart needs besides its rows: the title, the value
// axis's labels and title, a legend, and the margins.
constexpr int kFrameHeight = 130;
// Space kept between two category labels along the foot.
constexpr int kLabelGap = 8;

// Lays the chart out now. Qt Charts lays out axes, labels and grid when the
// scene next handles its events; a chart drawn straight away would have bars
// and nothing else.
void layOut(QChart* chart) {
    chart->layout()->activate();
    QCoreApplication::processEvents();
}

}  // namespace

QString chartSvg(const BarChart& chart, int width, int height, const QString& idPrefix) {
    const QFont labelFont = chartLabelFont();
    const QFontMetrics metrics(labelFont);
    int widest = 0;
    for (const QString& category : chart.categories) widest = std::max(widest, metrics.horizontalAdvance(category));
    const int rows = static_cast<int>(chart.categories.size());
    // Down the side: one row a category, each as tall as two lines of text.
    if (chart.horizontal) height = std::max(height, kFrameHeight + rows * 2 * metrics.height());

    QGraphicsScene scene;
    auto* qchart = new QChart;  // owned by the scene
    scene.addItem(qchart);
    qchart->setTitle(chart.title);
    QFont titleFont = labelFont;
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    qchart->setTitleFont(titleFont);
    qchart->setAnimationOptions(QChart::NoAnimation);
    // Plain white prints well and keeps the page small.
    qchart->setBackgroundBrush(Qt::white);
    qchart->setGeometry(0, 0, width, height);
    // Several series: their names down the right, each whole.
    qchart->legend()->setVisible(chart.series.size() > 1);
    qchart->legend()->setAlignment(Qt::AlignRight);
    qchart->legend()->setFont(labelFont);

    QAbstractBarSeries* series = nullptr;
    if (chart.stacked)
        series = chart.horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                  : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
    else
        series = chart.horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                  : static_cast<QAbstractBarSeries*>(new QBarSeries);
    double top = 0;
    std::vector<double> sums;
    // Qt Charts puts the first category of a horizontal chart at the foot;
    // rows read from the top down, so they go in last first.
    QStringList names = chart.categories;
    if (chart.horizontal) std::reverse(names.begin(), names.end());
    for (const BarSeries& one : chart.series) {
        auto* set = new QBarSet(one.name);
        std::vector<double> values = one.values;
        if (chart.horizontal) std::reverse(values.begin(), values.end());
        sums.resize(std::max(sums.size(), values.size()), 0.0);
        for (size_t i = 0; i < values.size(); ++i) {
            *set << values[i];
            sums[i] += values[i];
            top = std::max(top, chart.stacked ? sums[i] : values[i]);
        }
        series->append(set);
    }
    qchart->addSeries(series);

    QFont axisTitleFont = labelFont;
    axisTitleFont.setBold(true);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    auto* values = new QValueAxis;
    values->setRange(0, top > 0 ? top * 1.05 : 1);
    values->setLabelFormat("%d");
    values->applyNiceNumbers();
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(categories), static_cast<QAbstractAxis*>(values)}) {
        // A label too long for its place makes the chart grow (below), never "…".
        axis->setTruncateLabels(false);
        axis->setLabelsFont(labelFont);
        axis->setTitleFont(axisTitleFont);
    }
    if (!chart.valueAxis.isEmpty()) values->setTitleText(chart.valueAxis);
    if (!chart.categoryAxis.isEmpty()) categories->setTitleText(chart.categoryAxis);
    qchart->addAxis(categories, chart.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    qchart->addAxis(values, chart.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
    layOut(qchart);

    // Along the foot: labels wider than their bars' room stand upright, and
    // a chart with more categories than upright labels fit grows wider.
    if (!chart.horizontal && rows > 0) {
        const double room = qchart->plotArea().width() / rows;
        if (widest + kLabelGap > room) {
            categories->setLabelsAngle(-90);
            height += widest;
            const double upright = metrics.height() + kLabelGap;
            if (upright > room) width += static_cast<int>(std::ceil((upright - room) * rows));
            qchart->setGeometry(0, 0, width, height);
            layOut(qchart);
        }
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(chart.title);
    {
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
    }
    QString svg = QString::fromUtf8(buffer.data());
    // Inline in HTML: drop the XML declaration and the doctype before <svg.
    const int start = svg.indexOf("<svg");
    if (start > 0) svg = svg.mid(start);
    // Ids are the whole page's in HTML: give this chart's its own names.
    svg.replace(QStringLiteral("id=\""), QStringLiteral("id=\"") + idPrefix);
    svg.replace(QStringLiteral("url(#"), QStringLiteral("url(#") + idPrefix);
    // A browser without the font takes the nearest of the same widths, not
    // its default serif: the labels were measured in this one.
    svg.replace(QStringLiteral("font-family=\"DejaVu Sans\""),
                QStringLiteral("font-family=\"DejaVu Sans, Verdana, sans-serif\""));
    return svg;
}

}  // namespace zv::report
