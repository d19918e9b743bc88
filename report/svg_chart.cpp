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
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>

namespace zv::report {

QString chartSvg(const BarChart& chart, int width, int height, const QString& idPrefix) {
    QGraphicsScene scene;
    auto* qchart = new QChart;  // owned by the scene
    scene.addItem(qchart);
    qchart->setTitle(chart.title);
    QFont titleFont("Sans Serif");
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    qchart->setTitleFont(titleFont);
    qchart->setAnimationOptions(QChart::NoAnimation);
    // Plain white prints well and keeps the page small.
    qchart->setBackgroundBrush(Qt::white);
    qchart->setGeometry(0, 0, width, height);
    qchart->legend()->setVisible(chart.series.size() > 1);
    qchart->legend()->setAlignment(Qt::AlignBottom);

    QAbstractBarSeries* series = chart.horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                  : static_cast<QAbstractBarSeries*>(new QBarSeries);
    double top = 0;
    for (const BarSeries& one : chart.series) {
        auto* set = new QBarSet(one.name);
        for (double value : one.values) {
            *set << value;
            top = std::max(top, value);
        }
        series->append(set);
    }
    qchart->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(chart.categories);
    auto* values = new QValueAxis;
    values->setRange(0, top > 0 ? top * 1.05 : 1);
    values->setLabelFormat("%d");
    values->applyNiceNumbers();
    if (!chart.valueAxis.isEmpty()) values->setTitleText(chart.valueAxis);
    qchart->addAxis(categories, chart.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    qchart->addAxis(values, chart.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);

    // Qt Charts lays out axes, labels and grid when the scene next handles its
    // events; a chart drawn straight away would have bars and nothing else.
    qchart->layout()->activate();
    QCoreApplication::processEvents();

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
    return svg;
}

}  // namespace zv::report
