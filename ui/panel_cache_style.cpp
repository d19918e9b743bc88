// The panel of a line edit, drawn once per look and copied after.
#include "ui/panel_cache_style.hpp"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

namespace zv::ui {

namespace {

// Whether copying a pixmap lands on exactly the pixels drawing would: an
// unscaled, opaque painter on a device of whole device pixels per pixel (at a
// ratio of 1.5 a field may start in the middle of a device pixel, where a
// copy would be resampled), and a panel brush that does not follow its
// origin.
bool copyIsExact(const QPainter* painter, const QStyleOption& option) {
    const QTransform& transform = painter->transform();
    const qreal ratio = painter->device()->devicePixelRatio();
    return ratio == qRound(ratio) && transform.type() <= QTransform::TxTranslate &&
           transform.dx() == qRound(transform.dx()) && transform.dy() == qRound(transform.dy()) &&
           painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
           option.palette.base().style() == Qt::SolidPattern && option.palette.window().style() == Qt::SolidPattern;
}

}  // namespace

size_t qHash(const PanelCacheStyle::PanelKey& key, size_t seed) {
    return qHashMulti(seed, key.size.width(), key.size.height(), key.state, key.palette, key.lineWidth,
                      key.midLineWidth, int(key.direction), key.ratio);
}

PanelCacheStyle::PanelCacheStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() || !copyIsExact(painter, *option)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const PanelKey key{frame->rect.size(),
                       int(frame->state),
                       frame->palette.cacheKey(),
                       frame->lineWidth,
                       frame->midLineWidth,
                       frame->direction,
                       ratio};
    auto found = panels_.constFind(key);
    if (found == panels_.constEnd()) {
        // A handful of sizes in a few palettes; a store that has grown large
        // (palettes changing again and again) starts afresh.
        if (panels_.size() >= 64) panels_.clear();
        QPixmap pixmap(option->rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        at.rect.moveTopLeft(QPoint(0, 0));
        QPainter onPixmap(&pixmap);
        QProxyStyle::drawPrimitive(element, &at, &onPixmap, widget);
        onPixmap.end();
        found = panels_.insert(key, pixmap);
    }
    painter->drawPixmap(option->rect.topLeft(), *found);
}

QStyle* panelCacheStyle() {
    static PanelCacheStyle* style = new PanelCacheStyle;
    return style;
}

}  // namespace zv::ui
