// File > Roster…: every character in the roster with its name, UPP, terms,
// final rank, fate and date; sortable, with Open, Delete and Show Folder.
// The folder is listed in the background (names, dates and sizes only), and
// a file's header is read, also in the background, when its row is first
// shown, or for every row when the list is sorted by what the headers hold.
#pragma once

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "app/roster.hpp"

class QTreeView;
class QPushButton;
class QThread;

namespace zv::app {

class CharacterKeeper;
class RosterModel;

class RosterWindow : public QWidget {
    Q_OBJECT
public:
    RosterWindow(CharacterKeeper& keeper, QWidget* parent = nullptr);
    ~RosterWindow() override;

    // Lists the folder again in the background, keeping the selected
    // character selected; listed() says when the list shows what was found.
    // Files unchanged since the last reading are not read again.
    void refresh();
    // Listing the folder, or reading rows asked for (those shown, or all of
    // them for a sort by what they hold).
    bool isReading() const;
    QTreeView* list() const { return list_; }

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
    class RowReader;
    void showEntries(std::vector<RosterEntry> entries);
    // Asks for the rows in view.
    void readShownRows();
    // Rows the row reader has read, into the list; the name and rank
    // columns fitted to the first of them.
    void takeRows(std::vector<RosterEntry> read);

    CharacterKeeper& keeper_;
    QThread* reader_ = nullptr;
    std::shared_ptr<Reading> reading_;
    bool readAgain_ = false;
    bool leftSinceShown_ = false;  // deactivated since it was last shown
    FolderReader readFolder_;
    std::unique_ptr<RowReader> rowReader_;
    RosterModel* model_ = nullptr;
    bool fitted_ = false;  // the columns fitted to the first rows read
    QTreeView* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace zv::app
