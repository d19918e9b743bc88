// The service's emblem, Solvane_shadow_64.jpg from the resource folder:
// loaded on first use and kept for the rest of the run.
#pragma once

#include <QPixmap>

namespace zv::ui {

// The one shared picture; a null pixmap when the file cannot be read.
const QPixmap& emblemPicture();

}  // namespace zv::ui
