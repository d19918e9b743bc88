// The service's emblem, loaded once from the resource folder.
#include "ui/emblem.hpp"

#include <QString>

#include "store/resource_files.hpp"

namespace zv::ui {

const QPixmap& emblemPicture() {
    // Never freed: a pixmap must not outlive the application object, and this
    // one is wanted until the very end.
    static const QPixmap* picture =
        new QPixmap(QString::fromStdString(Module1::GetResourceFolder()) + "/Solvane_shadow_64.jpg");
    return *picture;
}

}  // namespace zv::ui
