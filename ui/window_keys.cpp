// Return and Enter routed from a window's controls to the window.
#include "ui/window_keys.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace zv::ui {

ReturnKey::ReturnKey(QWidget* window) : QObject(window), window_(window) {
    for (QWidget* control : window->findChildren<QWidget*>()) control->installEventFilter(this);
}

ReturnKey::ReturnKey(QWidget* window, const QList<QWidget*>& controls)
    : QObject(controls.isEmpty() ? static_cast<QObject*>(window) : controls.front()), window_(window) {
    for (QWidget* control : controls) control->installEventFilter(this);
}

bool ReturnKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    // A menu or a popup list is a window of its own, and the menu bar in its
    // keyboard mode opens the menu: Return is theirs.
    if (!control || control->window() != window_ || qobject_cast<QMenuBar*>(control)) return false;
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(window_, &copy);
    return true;
}

void addCloseKeys(QWidget* window) {
    auto* close = new QAction(window);
    close->setObjectName("CloseWindowAction");
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)});
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

}  // namespace zv::ui
