// The character on screen as one object: the wizard that makes it, the file
// it was last opened from or saved to, the name it goes by and whether it has
// changes that are kept nowhere. The main window, the character keeper, the
// odds view and the menus are built with it and follow it through its
// signals; it outlives all of them. The session it plays in is its maker's
// and outlives it.
#pragma once

#include <QObject>
#include <QString>

#include "wizard/wizard.hpp"

namespace zv::wizard::qt {

// Answers before the character on screen is closed or replaced by a Roll:
// whoever knows whether it is kept somewhere (the character keeper).
class CharacterGuard {
public:
    virtual ~CharacterGuard() = default;
    // Before the main window closes; false keeps it open.
    virtual bool mayClose() = 0;
    // Before Roll replaces the character; false keeps it.
    virtual bool mayRoll() = 0;
};

class CharacterDocument : public QObject {
    Q_OBJECT
public:
    // A document whose wizard plays in `session`.
    explicit CharacterDocument(store::Session& session, QObject* parent = nullptr);
    ~CharacterDocument() override;

    Wizard& wizard() { return wizard_; }
    const Wizard& wizard() const { return wizard_; }
    // The session the character lives in: its store, rules, dice and ports.
    store::Session& session() const { return wizard_.session(); }

    // The file the character was last opened from or saved to; empty for one
    // rolled and never saved. Wiping the character clears it.
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path);

    // The name the character goes by in the window's title: its own, else
    // its file's, else "Untitled". Empty until someone names it.
    const QString& title() const { return title_; }
    void setTitle(const QString& title);

    // Changes not saved to a file (nor, for a character opened from one,
    // kept in it), as the character keeper last worked them out.
    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // The one who answers before the character goes; none lets it go.
    void setGuard(CharacterGuard* guard) { guard_ = guard; }
    CharacterGuard* guard() const { return guard_; }
    bool mayClose() const { return !guard_ || guard_->mayClose(); }
    bool mayRoll() const { return !guard_ || guard_->mayRoll(); }

    // Whoever brings up a box over the window in the middle of a click (a
    // choice, the dice typed at the table) says so first: aboutToAsk.
    void askingNow() { emit aboutToAsk(); }

signals:
    // After every change the wizard shows.
    void changed();
    // Before the character is wiped (by Roll, an open or a reset), while the
    // header, the log and the store still hold it.
    void aboutToReset();
    // A Roll that wiped the character was cancelled at a roll: the character
    // before it is back. Comes before the change is told.
    void resetUndone();
    // A click is about to be committed to the store; what is written now
    // goes with it (see Wizard::beforeCommit).
    void aboutToCommit();
    // A click stops to ask the user in a modal box over the window; what it
    // changed so far shows behind the box, which may block for long, or
    // until a crash (see askingNow).
    void aboutToAsk();
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);

private:
    Wizard wizard_;
    QString filePath_;
    QString title_;
    bool modified_ = false;
    CharacterGuard* guard_ = nullptr;
};

}  // namespace zv::wizard::qt
