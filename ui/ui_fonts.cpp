// The two fonts of the windows: the standard system font, and the small
// system font of the pages' tables.
#include "ui/ui_fonts.hpp"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include "ui/placement.hpp"

namespace zv::ui {

QFont standardFont() { return QApplication::font(); }

QFont smallFont() {
    // Asked for by every table of every page: worked out once per standard
    // font (a theme change gives a new one), as measuring loads the face.
    static QFont from;
    static QFont fitted;
    static bool known = false;
    const QFont standard = standardFont();
    if (known && standard == from && standard.resolveMask() == from.resolveMask()) return fitted;
    QFont font = standard;
    // The tables' columns were measured for a narrower face than most
    // desktops' default; a condensed cut keeps their entries whole.
    font.setStretch(QFont::SemiCondensed);
    // One size below the standard font's. That face is loaded already, and
    // a cut of a scalable face comes at the size asked for: measuring the
    // condensed cut itself at the standard size would load a face that is
    // never drawn.
    int pixels = QFontInfo(standard).pixelSize() - 1;
    font.setPixelSize(pixels);
    while (pixels > 8 && QFontMetrics(font).lineSpacing() > kTableLinePitch) font.setPixelSize(--pixels);
    from = standard;
    fitted = font;
    known = true;
    return font;
}

QFont smallBoldFont() {
    QFont font = smallFont();
    font.setBold(true);
    return font;
}

}  // namespace zv::ui
