// Where the page panel and the frames on its pages sit in the main window.
#pragma once

#include <QRect>

namespace zv::wizard::qt {

inline const QRect kPanelRect{10, 211, 580, 297};
// Every page's placard fills the page the same way.
inline const QRect kPlacardRect{18, 220, 566, 279};
inline const QRect kContinueRect{498, 464, 74, 20};

}  // namespace zv::wizard::qt
