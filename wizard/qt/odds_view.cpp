// Placing the odds: tooltips on the page's own controls, and the line in the
// free strip left of the Continue button, whole on up to two rows (the whole
// text is also its tooltip).
#include "wizard/qt/odds_view.hpp"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>

#include "odds/page_odds.hpp"
#include "store/character_store.hpp"
#include "store/session.hpp"
#include "ui/app_settings.hpp"
#include "wizard/qt/character_document.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"

namespace zv::wizard::qt {

namespace {

// The control of the page panel the odds are for; null while its page has
// not been built.
QWidget* controlOf(const PagePanel& panel, const odds::ControlOdds& control) {
    if (control.box) return panel.checkBox(*control.box);
    return panel.choiceButton(*control.group, control.index);
}

// The strip along the placard's foot, left of Continue, in page coordinates:
// no page puts anything there. A long line takes a second row above it, where
// the pages with odds leave room too.
const QRect kLineRect{16, 255, 466, 16};
constexpr int kLineMaxHeight = 28;
constexpr int kLinePixels = 10;
constexpr int kLineLeastPixels = 8;

}  // namespace

const char* OddsView::settingKey() { return "view/showOdds"; }

OddsView::OddsView(CharacterDocument& document, MainWindow& window, QMenu* viewMenu)
    : QObject(&window), window_(window) {
    shown_ = ui::appSettings().value(settingKey(), false).toBool();
    if (viewMenu) {
        viewMenu->addSeparator();
        item_ = viewMenu->addAction("Show &Odds");
        item_->setObjectName("ShowOddsMenuItem");
        item_->setCheckable(true);
        item_->setChecked(shown_);
        connect(item_, &QAction::toggled, this, &OddsView::setShown);
    }
    // The document outlives this view: a view gone simply stops refreshing.
    connect(&document, &CharacterDocument::changed, this, &OddsView::refreshSoon);
    refresh();
}

void OddsView::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    ui::appSettings().setValue(settingKey(), shown);
    if (item_ && item_->isChecked() != shown) item_->setChecked(shown);
    refresh();
}

void OddsView::refreshSoon() {
    if (!store::actionInProgress(window_.wizard().session())) {
        refresh();
        return;
    }
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        refresh();
    });
}

void OddsView::clear() {
    for (const QPointer<QWidget>& control : tipped_)
        if (control) control->setToolTip(QString());
    tipped_.clear();
    if (line_) line_->hide();
}

void OddsView::refresh() {
    clear();
    if (!shown_) return;
    const odds::PageOdds odds = odds::oddsForPage(window_.wizard());
    for (const odds::ControlOdds& control : odds.controls) {
        if (QWidget* widget = controlOf(window_.pagePanel(), control)) {
            widget->setToolTip(QString::fromStdString(control.text));
            tipped_ << widget;
        }
    }
    if (odds.line.empty()) return;
    QWidget* page = window_.pagePanel().widget(pageIndex(window_.wizard().page()));
    if (!page) return;
    if (!line_) {
        line_ = new QLabel;
        line_->setObjectName("OddsLine");
        line_->setWordWrap(true);
        line_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    if (line_->parentWidget() != page) line_->setParent(page);
    // The whole line: on two rows, in smaller type if it must be.
    const QString text = QString::fromStdString(odds.line);
    QFont font = line_->font();
    int height = 0;
    for (int pixels = kLinePixels; pixels >= kLineLeastPixels; --pixels) {
        font.setPixelSize(pixels);
        height =
            QFontMetrics(font).boundingRect(QRect(0, 0, kLineRect.width(), 1 << 20), Qt::TextWordWrap, text).height();
        if (height <= kLineMaxHeight) break;
    }
    line_->setFont(font);
    QRect rect = kLineRect;
    rect.setTop(kLineRect.bottom() + 1 - std::clamp(height, kLineRect.height(), kLineMaxHeight));
    line_->setGeometry(rect);
    line_->setText(
        height <= kLineMaxHeight ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, 2 * kLineRect.width()));
    line_->setToolTip(text);
    line_->show();
    line_->raise();
}

}  // namespace zv::wizard::qt
