// Keeps the character on screen from being lost: the window title with its
// unsaved marker, the question before an unsaved character is discarded, a
// roster copy of every character that went into a career, and the resume
// record that brings a character back after the program stopped without
// closing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/roster.hpp"
#include "wizard/qt/character_document.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::wizard {
struct ResumeRecord;
}  // namespace zv::wizard

namespace zv::wizard::qt {
class MainWindow;
}  // namespace zv::wizard::qt

namespace zv::app {

class RecordingDice;

class CharacterKeeper : public QObject, private wizard::qt::CharacterGuard {
    Q_OBJECT
public:
    // Follows the document and guards it; names it and marks it modified.
    // The document and the window showing it must outlive the keeper. Records
    // nothing until resumeAtStart() has run, so a record left by a crash is
    // not overwritten first.
    CharacterKeeper(wizard::qt::CharacterDocument& document, wizard::qt::MainWindow& window);
    ~CharacterKeeper() override;

    // Asks once when the store holds a character in progress: Resume brings
    // it back; Discard keeps it in the roster and wipes it. A damaged record
    // is discarded with one notice. Then starts recording. True when a
    // character was brought back.
    bool resumeAtStart();

    // A character that went into a career and has changed since it was last
    // saved (or was never saved), or one opened from a file and changed since.
    bool isUnsaved() const;

    // Before an unsaved character is closed or replaced: "Save the changes
    // to this character before closing?" Save runs the save dialog. True
    // when the caller may go on (saved or discarded), false to stop.
    bool confirmDiscard();

    // The save dialog; true when the file was written.
    bool save();
    // File > Open and its kin: asks first when unsaved, then opens.
    void openFromDialog();
    bool openFile(const QString& path);
    // The same for a name as the file system spells it; also how a file
    // handed over from outside (the desktop, a second copy) is opened.
    bool openNative(const QByteArray& fileName);
    // A file handed over from outside (the desktop, a second copy of the
    // program): while a dialog is up, a career step may be waiting for its
    // answer, so the open waits until no dialog is shown.
    void openWhenFree(const QString& path);
    void openNativeWhenFree(const QByteArray& fileName);

    // Writes the character to the roster now (when it went into a career).
    // False when that was needed and failed (the user has been told).
    bool keepInRoster();

private:
    // CharacterGuard: an unsaved character is asked about; Roll keeps the
    // character in the roster first.
    bool mayClose() override { return confirmDiscard(); }
    bool mayRoll() override { return keepBeforeRoll(); }

    void changed();
    // Writes the record, keeps the roster copy and shows the title for the
    // character as it is now.
    void followChange();
    // Captures, encodes and writes the resume record, unless it is as last written.
    void writeRecord();
    // The end of a click: what its changes left to follow.
    void beforeCommit();
    void aboutToReset();
    void resetUndone();
    void updateTitle();
    // The same, told whether a career is on screen (see inCareer()).
    void updateTitle(bool career);
    bool isUnsaved(bool career) const;
    bool inCareer() const;
    bool openedFromFile() const;
    bool afterOpen(bool opened);
    std::string snapshot() const;
    void rosterFailed(const QString& path, const QString& reason);
    // Before Roll replaces the character: kept in the roster, or, when that
    // fails, the user's Save / Discard / Cancel. True to go on.
    bool keepBeforeRoll();
    // Writes the roster copy of a resume record without showing it.
    void keepRecordInRoster(const wizard::ResumeRecord& record);
    // The window as a fresh start shows it, for a record not brought back.
    void startAfresh();
    // Takes the roster file that already holds this character, if any.
    void adoptRosterFile(const QString& folder);
    // A step's dice, kept while it waits in a dialog (see pending_rolls.hpp).
    void beginStep();
    void keepPendingRolls();
    void dropPendingRolls();
    void continuePendingStep(const std::string& record);
    // The session of the document's character: its store, ports and dice.
    store::Session& session() const;

    wizard::qt::CharacterDocument& document_;
    wizard::qt::MainWindow& window_;
    bool recording_ = false;
    std::string lastRecord_;  // the record last written to the store
    // A change within a click is followed when the click commits (its
    // record with its changes, in the same transaction).
    bool changeDue_ = false;
    // The same before it was encoded, when this keeper wrote it; empty otherwise.
    std::unique_ptr<wizard::ResumeRecord> lastWritten_;
    std::string savedSnapshot_;   // the character as last saved or opened
    QString rosterStamp_;         // when the career began; empty before
    QString rosterFile_;          // the roster file last written
    bool rosteredAtEnd_ = false;  // written when the final page came up
    bool toldRosterFailure_ = false;
    // What a wipe let go of, for a Roll that is cancelled and brings the
    // character back.
    struct BeforeReset {
        QString rosterStamp, rosterFile, characterFile;
        bool rosteredAtEnd = false;
        std::string savedSnapshot;
    };
    BeforeReset beforeReset_;
    std::string keptBeforeRoll_;           // the character as Roll last kept or let go of it
    QString lastRosterFailure_;            // why the last roster copy failed
    std::unique_ptr<RecordingDice> dice_;  // every roll passes through it
    std::string stepRecord_;               // the record the step in progress began from
    bool pendingWritten_ = false;          // a waiting step's dice are in their file
    // The roster file last written, its date and the character it holds.
    std::string rosterKept_;

    // The program's own files in the roster folder, oldest first, as listed
    // once and kept up to date with every copy written: the oldest beyond
    // the limit are pruned from it without listing the folder each time.
    // The folder is listed again when something else has changed it.
    class KnownRoster {
    public:
        // Whether the folder is as it was when last known (asked before a write).
        bool current(const QString& folder) const;
        // After `path` was written in `folder` and `removed` (if any) removed;
        // `wasCurrent`, what current() said before.
        void written(const QString& folder, const QString& path, const QString& removed, bool wasCurrent);

    private:
        QString folder_;  // empty until listed
        std::vector<PrunableFile> files_;
        std::int64_t folderTime_ = -1;  // when the folder's entries last changed, as last known, in ns
    };
    KnownRoster knownRoster_;
};

}  // namespace zv::app
