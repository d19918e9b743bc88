// Painting draw operations with QPainter.
#include "print/qt/form_painter.hpp"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "print/record_form_layout.hpp"

namespace zv::print::qt {

QFont formFont(TextStyle style) {
    QFont font(QStringLiteral("Helvetica"));
    // Where Helvetica is missing, any sans serif stands in for it.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize(style));
    font.setBold(isBold(style));
    font.setItalic(isItalic(style));
    return font;
}

void paintDrawOps(QPainter& painter, const std::vector<DrawOp>& ops) {
    QPaintDevice* device = painter.device();
    // Fonts are sized in points by Qt itself from the device's resolution;
    // positions and pen widths are scaled here.
    const double sx = device->logicalDpiX() / 72.0;
    const double sy = device->logicalDpiY() / 72.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
    painter.setBrush(Qt::NoBrush);

    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Kind::Rect) {
            const double half = op.pen / 2;
            QPen pen(Qt::black, op.pen * (sx + sy) / 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawRect(
                QRectF((op.x + half) * sx, (op.y + half) * sy, (op.width - op.pen) * sx, (op.height - op.pen) * sy));
        } else {
            painter.setPen(Qt::black);
            painter.setFont(formFont(op.style));
            painter.drawText(QPointF(op.x * sx, op.y * sy), QString::fromStdString(op.text));
        }
    }
    painter.restore();
}

bool paintRecordForm(QPaintDevice& device, const FormData& data) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    paintDrawOps(painter, layoutRecordForm(data));
    return painter.end();
}

}  // namespace zv::print::qt
