// File > Roster…: every character in the roster with its name, UPP, terms,
// final rank, fate and date; sortable, with Open, Delete and Show Folder.
#pragma once

#include <QWidget>

class QTreeWidget;
class QPushButton;

namespace zv {

class CharacterKeeper;

class RosterWindow : public QWidget {
    Q_OBJECT
public:
    RosterWindow(CharacterKeeper& keeper, QWidget* parent = nullptr);

    // Reads the folder again, keeping the selected character selected.
    void refresh();
    QTreeWidget* list() const { return list_; }

    // The selected character's file, or empty text.
    QString selectedFile() const;
    void openSelected();
    void deleteSelected();

protected:
    void showEvent(QShowEvent* event) override;
    // Coming back to the window reads the folder again: the characters
    // kept meanwhile appear.
    void changeEvent(QEvent* event) override;

private:
    CharacterKeeper& keeper_;
    QTreeWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace zv
