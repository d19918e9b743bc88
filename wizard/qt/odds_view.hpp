// View > Show Odds: the chance of each choice that leads to a roll, as the
// choice's tooltip and as one short line on the page, recomputed whenever the
// page changes. Off by default; the setting is remembered between runs.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace zv::wizard::qt {

class CharacterDocument;
class MainWindow;

class OddsView : public QObject {
    Q_OBJECT
public:
    // Adds the checkable item to `viewMenu` (when there is one) and follows
    // the document the window shows. Lives as the window's child.
    OddsView(CharacterDocument& document, MainWindow& window, QMenu* viewMenu);

    bool shown() const { return shown_; }
    void setShown(bool shown);
    QAction* menuItem() const { return item_; }
    // Recomputes the odds of the page showing (or clears them when off).
    void refresh();
    // The same, once the user's action in progress (if any) has ended: the
    // walks then copy the store outside that action's transaction, where they
    // are several times cheaper, and a chain of pages is worked out once.
    void refreshSoon();

    // The setting's key in QSettings.
    static const char* settingKey();

private:
    void clear();

    MainWindow& window_;
    QAction* item_ = nullptr;
    bool shown_ = false;
    QLabel* line_ = nullptr;
    QList<QPointer<QWidget>> tipped_;  // the controls given a tooltip
    bool refreshPending_ = false;
};

}  // namespace zv::wizard::qt
