// Page::Final, the end of generation: the heading and the service's emblem.
#include <QLabel>

#include "ui/emblem.hpp"
#include "wizard/qt/page_geometry.hpp"
#include "wizard/qt/page_panel.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"

namespace zv::wizard::qt {

void PagePanel::buildFinalPage(QWidget* placard) {
    const QPoint origin = kPlacardRect.topLeft();
    ui::placeLabel(placard, origin, "FinalLabel", {48, 220, 504, 20}, {"Completed Character Generation Sequence"},
                   ui::standardFont(), Qt::AlignHCenter);
    // The emblem is decoded when the page first shows (showEmblem): most
    // starts never reach it, and decoding loads the picture's format plug-in.
    emblem_ = ui::place<QLabel>(placard, origin, "NavyLogo", {268, 252, 64, 64});
}

void PagePanel::showEmblem() {
    if (emblem_->pixmap().isNull())
        emblem_->setPixmap(ui::emblemPicture().scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace zv::wizard::qt
