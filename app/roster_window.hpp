// File > Roster…: every character in the roster with its name, UPP, terms,
// final rank, fate and date; sortable, with Open, Delete and Show Folder.
#pragma once

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "app/roster.hpp"

class QTreeWidget;
class QPushButton;
class QThread;

namespace zv {

class CharacterKeeper;

class RosterWindow : public QWidget {
    Q_OBJECT
public:
    RosterWindow(CharacterKeeper& keeper, QWidget* parent = nullptr);
    ~RosterWindow() override;

    // Reads the folder again in the background, keeping the selected
    // character selected; listed() says when the list shows what was read.
    // Files unchanged since the last reading are not read again.
    void refresh();
    bool isReading() const;
    QTreeWidget* list() const { return list_; }

    // How the folder is read, on the reading's thread: listRoster unless a
    // test puts a reader of its own here (to count the readings).
    using FolderReader = std::function<std::vector<RosterEntry>(
        const QString& folder, const std::vector<RosterEntry>& known, const std::atomic<bool>* stop)>;
    void setFolderReader(FolderReader reader) { readFolder_ = std::move(reader); }

    // The selected character's file, or empty text.
    QString selectedFile() const;
    void openSelected();
    void deleteSelected();

signals:
    void listed();

protected:
    void showEvent(QShowEvent* event) override;
    // Coming back to the window reads the folder again: the characters
    // kept meanwhile appear. The activation that comes with opening it does
    // not: showing it has just read the folder.
    void changeEvent(QEvent* event) override;

private:
    struct Reading;
    void showEntries(std::vector<RosterEntry> entries);

    CharacterKeeper& keeper_;
    std::vector<RosterEntry> known_;  // what the list shows, newest first
    QThread* reader_ = nullptr;
    std::shared_ptr<Reading> reading_;
    bool readAgain_ = false;
    bool leftSinceShown_ = false;  // deactivated since it was last shown
    FolderReader readFolder_;
    QTreeWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace zv
