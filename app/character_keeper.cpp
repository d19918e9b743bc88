// The character keeper: title, the save question, the roster copy and the
// resume record, all driven from the character document's signals.
#include "app/character_keeper.hpp"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "app/file_commands.hpp"
#include "app/pending_rolls.hpp"
#include "core/plain_ports.hpp"
#include "app/roster.hpp"
#include "charfile/save_character.hpp"
#include "charfile/file_format.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/resume_store.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "wizard/qt/main_window.hpp"
#include "wizard/qt/page_panel.hpp"
#include "wizard/resume_record.hpp"
#include "ui/today.hpp"

namespace zv::app {

namespace {

// A character read from a file carries that file's dates; one made in this
// window has none.
bool madeHere(const wizard::WizardState& state) {
    return state.files.creation.empty() && state.files.modification.empty();
}

}  // namespace

CharacterKeeper::CharacterKeeper(wizard::qt::CharacterDocument& document, wizard::qt::MainWindow& window)
    : document_(document), window_(window), dice_(std::make_unique<RecordingDice>(document.session().dice())) {
    session().setDice(dice_.get());
    connect(&document_, &wizard::qt::CharacterDocument::changed, this, &CharacterKeeper::changed);
    // A step begins with a Continue; where it stops to ask, its dice so far
    // are kept, so that a kill under the dialog cannot roll it again.
    // Once the click is over (the step ran in the panel's handler, made
    // before this one), nothing of it is waiting any more.
    for (int page = 0; page < wizard::kPageCount; ++page)
        if (QPushButton* button = window_.pagePanel().continueButton(static_cast<wizard::Page>(page))) {
            connect(button, &QPushButton::pressed, this, [this] { beginStep(); });
            connect(button, &QPushButton::clicked, this, [this] { dropPendingRolls(); });
        }
    // A box over the window (a choice, the dice typed at the table) shows
    // the click's changes so far behind it, also those a step made to the
    // header without a change told (a term begun): the title follows them
    // all first. The box waits for the user, so this costs nothing felt.
    connect(&document_, &wizard::qt::CharacterDocument::aboutToAsk, this, [this] {
        followChange();
        keepPendingRolls();
    });
    document_.setGuard(this);
    connect(&document_, &wizard::qt::CharacterDocument::aboutToReset, this, &CharacterKeeper::aboutToReset);
    connect(&document_, &wizard::qt::CharacterDocument::resetUndone, this, &CharacterKeeper::resetUndone);
    connect(&document_, &wizard::qt::CharacterDocument::aboutToCommit, this, &CharacterKeeper::beforeCommit);
    // Edits of the header the user makes count as changes too.
    connect(&window_, &wizard::qt::MainWindow::headerEdited, this, &CharacterKeeper::changed);
    updateTitle();
}

store::Session& CharacterKeeper::session() const { return document_.session(); }

CharacterKeeper::~CharacterKeeper() {
    if (&session().dice() == dice_.get()) session().setDice(&dice_->source());
    if (document_.guard() == this) document_.setGuard(nullptr);
}

void CharacterKeeper::aboutToReset() {
    // Roll has just kept (or the user has let go of) this very character.
    const bool alreadyKept = !keptBeforeRoll_.empty() && keptBeforeRoll_ == snapshot();
    keptBeforeRoll_.clear();
    if (recording_ && !alreadyKept) keepInRoster();
    beforeReset_ = {rosterStamp_, rosterFile_, document_.filePath(), rosteredAtEnd_, savedSnapshot_};
    rosterStamp_.clear();
    rosterFile_.clear();
    rosteredAtEnd_ = false;
    savedSnapshot_.clear();
    document_.setFilePath({});
}

void CharacterKeeper::resetUndone() {
    rosterStamp_ = beforeReset_.rosterStamp;
    rosterFile_ = beforeReset_.rosterFile;
    rosteredAtEnd_ = beforeReset_.rosteredAtEnd;
    savedSnapshot_ = beforeReset_.savedSnapshot;
    document_.setFilePath(beforeReset_.characterFile);
}

bool CharacterKeeper::inCareer() const {
    return madeHere(document_.wizard().state()) && Module1::GetInt(session(), store::key::kTerm) >= 1;
}

std::string CharacterKeeper::snapshot() const {
    return wizard::encodeResume(wizard::captureResume(document_.wizard()));
}

bool CharacterKeeper::isUnsaved() const { return recording_ && isUnsaved(inCareer()); }

bool CharacterKeeper::isUnsaved(bool career) const {
    if (!recording_) return false;
    // A career never saved is unsaved, whatever it holds.
    if (career) return savedSnapshot_.empty() || snapshot() != savedSnapshot_;
    // A character opened from a file is unsaved once it changes after opening.
    return openedFromFile() && snapshot() != savedSnapshot_;
}

bool CharacterKeeper::openedFromFile() const {
    return !madeHere(document_.wizard().state()) && !savedSnapshot_.empty();
}

void CharacterKeeper::beginStep() {
    dice_->beginStep();
    stepRecord_ = lastRecord_;
    dropPendingRolls();
}

void CharacterKeeper::keepPendingRolls() {
    // Dice typed at the table pass by the recorder: the dice box's mode keeps
    // them for the same question, and brings the click back with them.
    if (store::TableDice* typed = document_.wizard().tableDice; typed && &session().dice() == typed) return;
    // Only a career's step from a recorded state can be run again.
    if (!recording_ || stepRecord_.empty()) return;
    pendingWritten_ = writePendingRolls(stepRecord_, dice_->rolled());
}

void CharacterKeeper::dropPendingRolls() {
    if (!pendingWritten_) return;
    removePendingRolls();
    pendingWritten_ = false;
}

void CharacterKeeper::continuePendingStep(const std::string& record) {
    const auto dice = readPendingRolls(record);
    removePendingRolls();
    wizard::Wizard& wizard = document_.wizard();
    if (!dice || !wizard.continueEnabled()) return;
    // The step runs again from where it began, on its own dice first.
    beginStep();
    dice_->replay(*dice);
    wizard.pressContinue();
    dice_->replay({});
    dropPendingRolls();
}

void CharacterKeeper::changed() {
    // A change outside a step: any step that was waiting has finished.
    if (!store::actionInProgress(session())) dropPendingRolls();
    // The changes of a click are committed together at its end, and nothing
    // the keeper does for them is seen in between: the record written would
    // be committed with them, the title shown when the click returns. It
    // follows the click's last state once, just before the click commits (and
    // before each box that comes up over the window).
    if (document_.wizard().commitPending()) {
        changeDue_ = true;
        return;
    }
    followChange();
}

void CharacterKeeper::followChange() {
    changeDue_ = false;
    // Whether a career is on screen, read from the store once for the
    // record and the title alike: nothing below changes it.
    const bool career = recording_ && inCareer();
    if (recording_) {
        if (career) {
            if (rosterStamp_.isEmpty()) rosterStamp_ = rosterStamp(QDateTime::currentDateTime());
            // A career that has just ended is kept in the roster at once.
            if (document_.wizard().page() == wizard::Page::Final && !rosteredAtEnd_) {
                rosteredAtEnd_ = true;
                keepInRoster();
            }
            writeRecord();
        } else if (!lastRecord_.empty()) {
            store::clearResume(session());
            lastRecord_.clear();
            lastWritten_.reset();
        }
    }
    updateTitle(career);
}

void CharacterKeeper::writeRecord() {
    wizard::ResumeRecord record = wizard::captureResume(document_.wizard());
    record.rosterStamp = rosterStamp_.toStdString();
    record.rosterFile = rosterFile_.toStdString();
    // A change that left the record as last written (the page shown again, a
    // header field set to what it held) is not encoded again.
    if (lastWritten_ && record == *lastWritten_) return;
    std::string text = wizard::encodeResume(record);
    if (text != lastRecord_ && store::writeResume(session(), text)) {
        lastRecord_ = std::move(text);
        lastWritten_ = std::make_unique<wizard::ResumeRecord>(std::move(record));
    }
}

void CharacterKeeper::beforeCommit() {
    if (changeDue_) followChange();
}

void CharacterKeeper::updateTitle() { updateTitle(recording_ && inCareer()); }

void CharacterKeeper::updateTitle(bool career) {
    QString title = QString::fromStdString(window_.text(HeaderField::Name)).trimmed();
    if (title.isEmpty() && !document_.filePath().isEmpty()) title = QFileInfo(document_.filePath()).completeBaseName();
    if (title.isEmpty()) title = "Untitled";
    document_.setTitle(title);
    document_.setModified(isUnsaved(career));
}

bool CharacterKeeper::confirmDiscard() {
    if (!isUnsaved()) return true;
    QMessageBox box(QMessageBox::Question, "Zelvars", "Save the changes to this character before closing?",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.setObjectName("SaveChangesQuestion");
    box.setInformativeText("A character you discard is still kept in the roster (File > Roster…).");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return save();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

bool CharacterKeeper::save() {
    if (!saveCharacterFromDialog(document_, &window_)) return false;
    savedSnapshot_ = snapshot();
    updateTitle();
    return true;
}

void CharacterKeeper::openFromDialog() {
    if (!confirmDiscard()) return;
    afterOpen(openCharacterFromDialog(document_, &window_));
}

bool CharacterKeeper::openFile(const QString& path) { return openNative(QFile::encodeName(path)); }

bool CharacterKeeper::openNative(const QByteArray& fileName) {
    if (!confirmDiscard()) return false;
    return afterOpen(openNativeCharacterFile(document_, &window_, fileName));
}

void CharacterKeeper::openWhenFree(const QString& path) { openNativeWhenFree(QFile::encodeName(path)); }

void CharacterKeeper::openNativeWhenFree(const QByteArray& fileName) {
    whenNoDialogIsUp(this, [this, fileName] { openNative(fileName); });
}

bool CharacterKeeper::afterOpen(bool opened) {
    // What was opened is what the file holds: unsaved only once it changes.
    if (opened) savedSnapshot_ = snapshot();
    updateTitle();
    return opened;
}

bool CharacterKeeper::keepInRoster() {
    // A career, or a character opened from a file and changed since.
    if (!inCareer() && !isUnsaved()) return true;
    const QString folder = rosterFolder();
    if (!QDir().mkpath(folder)) {
        rosterFailed(folder, "The folder cannot be made.");
        return false;
    }
    // A character that came from a file may be in the roster already, from
    // when it was made: that file is its one roster file.
    if (rosterFile_.isEmpty() && !madeHere(document_.wizard().state())) adoptRosterFile(folder);
    if (rosterStamp_.isEmpty()) rosterStamp_ = rosterStamp(QDateTime::currentDateTime());
    const QString fileName =
        rosterFileName(rosterStamp_, QString::fromStdString(session().ports().header->text(HeaderField::Name)));
    QString path = QDir(folder).filePath(fileName);
    // Another character begun in the same second keeps its file.
    for (int n = 2; path != rosterFile_ && QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QFileInfo(fileName).completeBaseName() +
                                     QString(" (%1)%2").arg(n).arg(QString::fromLatin1(charfile::kExtension)));
    const QString date = ui::todayShortDate();
    // The copy written last holds this very character, dated today: it is
    // not written again (Roll after the final page would, every career).
    std::string kept = QFile::encodeName(path).toStdString() + '\n' + date.toStdString() + '\n' + snapshot();
    if (path == rosterFile_ && kept == rosterKept_ && QFileInfo::exists(path)) return true;
    // Whether the folder is still as the keeper last knew it, before this
    // write changes it.
    const bool rosterKnown = knownRoster_.current(folder);
    const auto result = charfile::saveCharacter(session(), QFile::encodeName(path).toStdString(), date.toStdString());
    if (!result) {
        rosterFailed(folder, QString::fromStdString(result.error()));
        return false;
    }
    rosterKept_ = std::move(kept);
    // The same character is one file, renamed when its name changes.
    QString removed;
    if (!rosterFile_.isEmpty() && rosterFile_ != path && QFile::remove(rosterFile_)) removed = rosterFile_;
    rosterFile_ = path;
    knownRoster_.written(folder, path, removed, rosterKnown);
    return true;
}

bool CharacterKeeper::keepBeforeRoll() {
    keptBeforeRoll_.clear();
    if (!recording_) return true;
    const bool told = std::exchange(toldRosterFailure_, true);  // the question below says it instead
    const bool kept = keepInRoster();
    toldRosterFailure_ = told;
    if (kept) {
        keptBeforeRoll_ = snapshot();
        return true;
    }
    // Asked every time: Roll would otherwise throw away a character kept nowhere.
    QMessageBox box(QMessageBox::Warning, "Zelvars",
                    "Zelvars could not keep this character in its roster folder:\n" + rosterFolder(),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.setObjectName("RosterFailureBeforeRoll");
    box.setInformativeText(lastRosterFailure_ +
                           "\n\nRoll replaces the character on screen. Save it to a file first, discard it, "
                           "or cancel to keep it on screen.");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            if (!save()) return false;
            break;
        case QMessageBox::Discard: break;
        default: return false;
    }
    keptBeforeRoll_ = snapshot();  // no second try, and no second warning
    return true;
}

void CharacterKeeper::keepRecordInRoster(const wizard::ResumeRecord& record) {
    // The record is written through headless ports, so nothing of it reaches
    // the window: its header and log, with the store as the crash left it.
    PlainHeader header;
    for (size_t i = 0; i < record.header.size(); ++i) header.setText(static_cast<HeaderField>(i), record.header[i]);
    header.setSex(record.sex);
    header.setHomeTechLevel(record.homeTechLevel);
    PlainLog log;
    log.setText(record.log);
    Ports& used = session().ports();
    const Ports shown = used;
    used.header = &header;
    used.log = &log;
    rosterStamp_ = QString::fromStdString(record.rosterStamp);
    rosterFile_ = QString::fromStdString(record.rosterFile);
    keepInRoster();
    used.header = shown.header;
    used.log = shown.log;
}

void CharacterKeeper::adoptRosterFile(const QString& folder) {
    const QString found = rosterFileWithLog(folder, QString::fromStdString(Module1::LogText(session())));
    if (found.isEmpty()) return;
    rosterFile_ = found;
    // The file's name begins with the time its career started.
    const QString stampNow = rosterStamp(QDateTime::currentDateTime());
    rosterStamp_ = QFileInfo(found).fileName().left(stampNow.size());
}

namespace {

// When the folder's entries last changed (a file added, removed or renamed),
// in nanoseconds; -1 when it cannot be told.
std::int64_t folderChangeTime(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

bool CharacterKeeper::KnownRoster::current(const QString& folder) const {
    if (folder_ != folder) return false;
    const std::int64_t now = folderChangeTime(folder);
    return now >= 0 && now == folderTime_;
}

void CharacterKeeper::KnownRoster::written(const QString& folder, const QString& path, const QString& removed,
                                           bool wasCurrent) {
    if (!wasCurrent) {
        folder_ = folder;
        files_ = listPrunable(folder);  // the copy just written is in it
    } else {
        const QString name = QFileInfo(path).fileName();
        const QString removedName = removed.isEmpty() ? QString() : QFileInfo(removed).fileName();
        std::erase_if(files_, [&](const PrunableFile& f) { return f.name == name || f.name == removedName; });
        if (std::optional<PrunableFile> file = prunableFile(path))
            files_.insert(std::upper_bound(files_.begin(), files_.end(), *file, prunedFirst), std::move(*file));
    }
    // The least recently changed beyond the limit go; never the one just written.
    pruneOldest(folder, files_, QFileInfo(path).fileName(), kRosterKeep);
    folderTime_ = folderChangeTime(folder);
}

void CharacterKeeper::rosterFailed(const QString& folder, const QString& reason) {
    lastRosterFailure_ = reason;
    // Said once per run; the character on screen is untouched either way.
    if (toldRosterFailure_) return;
    toldRosterFailure_ = true;
    auto* box = new QMessageBox(QMessageBox::Warning, "Zelvars",
                                "Zelvars could not keep this character in its roster folder:\n" + folder,
                                QMessageBox::Ok, &window_);
    box->setObjectName("RosterFailure");
    box->setInformativeText(reason +
                            "\n\nThe character on screen is not affected; File > Save Character… still "
                            "works. This is said once until Zelvars starts again.");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool CharacterKeeper::resumeAtStart() {
    const auto text = store::readResume(session());
    if (!text) {
        recording_ = true;
        return false;
    }
    wizard::Wizard& wizard = document_.wizard();
    auto record = wizard::decodeResume(*text);
    // The roster file a record names is only ever one in the roster folder:
    // it may be renamed or replaced later, and no other file must be.
    if (record && !record->rosterFile.empty() &&
        QFileInfo(QString::fromStdString(record->rosterFile)).absolutePath() != QDir(rosterFolder()).absolutePath())
        record->rosterFile.clear();
    if (!record) {
        // Nothing half restored: the store is wiped and the window stays new.
        store::clearResume(session());
        removePendingRolls();
        startAfresh();
        recording_ = true;
        QMessageBox notice(QMessageBox::Information, "Zelvars",
                           "Zelvars did not close normally, and the character you were making could not be "
                           "brought back: its saved state is damaged. It has been discarded.",
                           QMessageBox::Ok, &window_);
        notice.setObjectName("ResumeDamaged");
        notice.exec();
        return false;
    }

    QMessageBox question(QMessageBox::Question, "Zelvars",
                         "Zelvars did not close normally. Resume the character you were making?", QMessageBox::NoButton,
                         &window_);
    question.setObjectName("ResumeQuestion");
    QPushButton* resume = question.addButton("Resume", QMessageBox::AcceptRole);
    QPushButton* discard = question.addButton("Discard", QMessageBox::DestructiveRole);
    discard->setObjectName("DiscardButton");
    question.setDefaultButton(resume);
    question.setInformativeText("A character you discard is still kept in the roster (File > Roster…).");
    question.exec();

    if (question.clickedButton() == discard) {
        // Nothing of the record is shown: it goes to the roster as it is, and
        // the store is wiped.
        keepRecordInRoster(*record);
        removePendingRolls();
        startAfresh();
        store::clearResume(session());
        rosterStamp_.clear();
        rosterFile_.clear();
        recording_ = true;
        updateTitle();
        return false;
    }
    wizard::applyResume(*record, wizard);
    window_.setSex(record->sex);
    rosterStamp_ = QString::fromStdString(record->rosterStamp);
    rosterFile_ = QString::fromStdString(record->rosterFile);
    rosteredAtEnd_ = wizard.page() == wizard::Page::Final;
    lastRecord_ = *text;
    lastWritten_.reset();
    recording_ = true;
    changed();
    // Killed while a step waited in a dialog: the step goes on where it
    // stopped, with the dice it had rolled.
    continuePendingStep(*text);
    return true;
}

void CharacterKeeper::startAfresh() {
    wizard::Wizard& wizard = document_.wizard();
    // A fresh start has no log window, and the log is empty already: the
    // wipe's emptying of it goes to a plain log rather than making one.
    LogPort* const logWindow = std::exchange(session().ports().log, &session().plain().log);
    wizard.resetData();
    session().ports().log = logWindow;
    // The wipe leaves the college page blank until a Roll; a fresh start
    // shows it, its choices waiting for that Roll.
    wizard.restoreState(wizard::WizardState{});
}

}  // namespace zv::app
