// A style for fields whose panel is painted again and again at the same few
// sizes (the main window's read-only header fields, all repainted on every
// new character): the panel is drawn by the application's style once per
// size, state and palette into a pixmap, and later paints copy that pixmap.
// Drawing the rounded, antialiased frame is most of a field's paint.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>
#include <QSize>

namespace zv::ui {

class PanelCacheStyle : public QProxyStyle {
public:
    // Draws as a fresh instance of the application's style does.
    PanelCacheStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Everything the style's drawing of a panel depends on, besides the widget.
    struct PanelKey {
        QSize size;
        int state = 0;
        qint64 palette = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal ratio = 1;
        bool operator==(const PanelKey&) const = default;
    };

private:
    mutable QHash<PanelKey, QPixmap> panels_;
};

size_t qHash(const PanelCacheStyle::PanelKey& key, size_t seed = 0);

// The one the program's fields share, made at first use and kept to the
// end (its pixmaps must not outlive the application, so it is never deleted).
QStyle* panelCacheStyle();

}  // namespace zv::ui
