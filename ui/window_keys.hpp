// The keys every window answers the same way: Return and Enter press its
// default button, Escape and Ctrl+W close a secondary window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zv::ui {

// Return and Enter press a window's default button whatever control has the
// focus. Some desktop styles let a focused radio button, push button or popup
// menu take the key for itself (GTK's selects the radio button, or opens the
// popup), which would leave the keyboard user no way to go on.
class ReturnKey : public QObject {
public:
    // Hands every Return or Enter pressed in a control of `window` (not in its
    // menus and popups, which keep the key) to the window itself, whose own key
    // handling presses its default button. Watches the controls `window` holds
    // now; a child of `window`, so it goes with it.
    explicit ReturnKey(QWidget* window);
    // The same for `controls`, made in `window` after its ReturnKey (a page
    // built when it first shows); a child of the first of them.
    ReturnKey(QWidget* window, const QList<QWidget*>& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

// Escape and the desktop's Close key (Ctrl+W) close `window`, a window of its
// own beside the main one (the Roster, the About box, the skill list).
void addCloseKeys(QWidget* window);

}  // namespace zv::ui
