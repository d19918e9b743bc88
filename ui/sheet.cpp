// The edge of a sheet without a window frame.
#include "ui/sheet.hpp"

#include <QDialog>
#include <QFrame>
#include <QPalette>

namespace zv::ui {

void frameSheet(QDialog* dialog) {
    auto* edge = new QFrame(dialog);
    edge->setObjectName("SheetEdge");
    // A plain line in the theme's middle shade, seen on a dark desktop and a
    // light one alike.
    edge->setFrameStyle(QFrame::Box | QFrame::Plain);
    edge->setLineWidth(1);
    QPalette palette = edge->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Mid));
    edge->setPalette(palette);
    edge->setGeometry(dialog->rect());
    edge->setAttribute(Qt::WA_TransparentForMouseEvents);
    edge->lower();
}

}  // namespace zv::ui
