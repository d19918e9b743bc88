// Keeps a button from acting on a press the user meant for what was showing
// before: the second click of a double-click, or a held-down Return.
#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zv::ui {

class PressGuard : public QObject {
public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;
    // Replaces the clock the guards read (tests); an empty one restores the
    // steady clock. Returns the clock it replaced.
    static Clock setClock(Clock clock);

    // Counts from now as the moment the guarded controls were shown.
    explicit PressGuard(QObject* parent);

    // Guards the mouse and key presses of a button, and the Return or Enter a
    // window passes on to its default button.
    void watch(QWidget* widget);
    // What the guarded buttons act on has just been shown (again).
    void shown();
    // A press begun now may act: it is no auto-repeat, and the platform's
    // double-click interval has passed since the controls were shown.
    bool mayPress(const QKeyEvent* key = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 shownAt_;
    // Buttons whose current press was refused: its release is refused too.
    QSet<QObject*> refused_;
};

}  // namespace zv::ui
