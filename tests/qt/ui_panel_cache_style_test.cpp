// A field whose panel is copied from the cache looks exactly as one the
// application's style draws, the first time and every time after, in every
// palette, size and state it is painted in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include <utility>

#include "ui/panel_cache_style.hpp"

namespace zv::ui {
namespace {

// Sets only the Window, Base and Text roles; every other role keeps the default QPalette value, so
// a dark case differs from a light one in those three colours at the same size.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    return dark;
}

// Renders the field into a pixmap and converts it to ARGB32, so two grabs compare pixel for pixel
// in one format whatever format the grab itself returns.
QImage painted(QLineEdit& field) { return field.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// The cases vary size, palette, enabled state and text together, and include very narrow fields
// (14, 15 and 24 wide) and an empty read-only field.
TEST(PanelCacheStyle, PaintsTheSamePixelsAsTheStyleInEveryLook) {
    const struct {
        QSize size;
        bool dark;
        bool enabled;
        const char* text;
    } cases[] = {
        {{14, 22}, false, true, "7"}, {{84, 20}, false, true, "Baron"}, {{164, 20}, true, true, "Commander"},
        {{15, 22}, true, false, "3"}, {{121, 20}, false, false, ""},    {{24, 22}, true, true, "34"},
    };
    for (const auto& c : cases) {
        // Labels each failure with its case, for example "84x20 light" or "15x22 dark disabled".
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << (c.dark ? " dark" : " light")
                                        << (c.enabled ? "" : " disabled"));
        // Both fields get the same settings and only `copied` gets the cache style, so any pixel
        // difference between them comes from that style.
        QLineEdit drawn, copied;
        for (QLineEdit* field : {&drawn, &copied}) {
            field->setReadOnly(true);
            field->setAlignment(Qt::AlignCenter);
            field->setTextMargins(0, 0, 0, 0);
            field->setFixedSize(c.size);
            field->setEnabled(c.enabled);
            field->setText(c.text);
            // Only dark cases set a palette; light cases keep the application's default palette.
            if (c.dark) field->setPalette(darkPalette());
        }
        copied.setStyle(panelCacheStyle());
        // The first paint fills the cache, the second copies from it.
        EXPECT_EQ(painted(copied), painted(drawn));
        // `drawn` is grabbed again here too, so the second copy from the cache is compared with a
        // fresh paint by the style.
        EXPECT_EQ(painted(copied), painted(drawn));
    }
}

// The fields are editable, not read-only, and the window is shown and activated because focus only
// reaches widgets in an active window.
TEST(PanelCacheStyle, AFieldTheUserTypesInLooksTheSameWithAndWithoutTheFocus) {
    QWidget window;
    window.resize(300, 80);
    auto* drawn = new QLineEdit(&window);
    auto* copied = new QLineEdit(&window);
    copied->setStyle(panelCacheStyle());
    for (QLineEdit* field : {drawn, copied}) {
        field->setFixedSize(144, 22);
        field->setText("Bench");
    }
    // Moves the second field below the first so the two do not overlap inside the 300 by 80
    // window.
    copied->move(0, 40);
    window.show();
    window.activateWindow();
    // Each painted focused, then unfocused while the other has the focus.
    const auto look = [](QLineEdit* field, QLineEdit* other) {
        field->setFocus();
        QApplication::processEvents();
        const QImage focused = painted(*field);
        other->setFocus();
        QApplication::processEvents();
        return std::pair{focused, painted(*field)};
    };
    const auto [drawnFocused, drawnPlain] = look(drawn, copied);
    const auto [copiedFocused, copiedPlain] = look(copied, drawn);
    // Without a visible difference, the two equalities below would prove nothing about the focused
    // look.
    EXPECT_NE(drawnFocused, drawnPlain) << "the focus shows";
    EXPECT_EQ(copiedFocused, drawnFocused);
    EXPECT_EQ(copiedPlain, drawnPlain);
}

// The field keeps the same size before and after, so a cache keyed only on size would hand back
// the light panel and fail the second comparison.
TEST(PanelCacheStyle, FollowsAPaletteChangeOfTheSameSizedField) {
    QLineEdit drawn, copied;
    copied.setStyle(panelCacheStyle());
    for (QLineEdit* field : {&drawn, &copied}) {
        field->setReadOnly(true);
        field->setFixedSize(84, 20);
        field->setText("Knight");
    }
    EXPECT_EQ(painted(copied), painted(drawn));
    for (QLineEdit* field : {&drawn, &copied}) field->setPalette(darkPalette());
    EXPECT_EQ(painted(copied), painted(drawn));
}

}  // namespace
}  // namespace zv::ui
