// The Roster window: a sortable list read from the files' headers, and the
// three commands on the selected character.
#include "app/roster_window.hpp"

#include <QDesktopServices>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/character_keeper.hpp"
#include "app/roster.hpp"
#include "ui/window_keys.hpp"

namespace zv {

namespace {
enum Column { Name, Upp, Terms, Rank, Fate, Date };
constexpr int kPathRole = Qt::UserRole + 1;
}  // namespace

RosterWindow::RosterWindow(CharacterKeeper& keeper, QWidget* parent) : QWidget(parent, Qt::Window), keeper_(keeper) {
    setObjectName("RosterWindow");
    setWindowTitle("Roster - Zelvars");
    resize(720, 420);
    qt::addCloseKeys(this);

    list_ = new QTreeWidget(this);
    list_->setObjectName("RosterList");
    list_->setHeaderLabels({"Name", "UPP", "Terms", "Final Rank", "Fate", "Date"});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSortingEnabled(true);
    list_->sortByColumn(Date, Qt::DescendingOrder);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);

    open_ = new QPushButton("&Open", this);
    open_->setObjectName("RosterOpen");
    open_->setDefault(true);
    delete_ = new QPushButton("&Delete…", this);
    delete_->setObjectName("RosterDelete");
    auto* folder = new QPushButton("Show &Folder", this);
    folder->setObjectName("RosterShowFolder");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(folder);
    buttons->addStretch();
    buttons->addWidget(delete_);
    buttons->addWidget(open_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(open_, &QPushButton::clicked, this, &RosterWindow::openSelected);
    connect(delete_, &QPushButton::clicked, this, &RosterWindow::deleteSelected);
    connect(list_, &QTreeWidget::itemActivated, this, &RosterWindow::openSelected);
    connect(folder, &QPushButton::clicked, this, [] {
        QDir().mkpath(rosterFolder());
        QDesktopServices::openUrl(QUrl::fromLocalFile(rosterFolder()));
    });
    auto updateButtons = [this] {
        const bool any = !selectedFile().isEmpty();
        open_->setEnabled(any);
        delete_->setEnabled(any);
    };
    connect(list_, &QTreeWidget::itemSelectionChanged, this, updateButtons);
    updateButtons();
}

void RosterWindow::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

void RosterWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refresh();
    QWidget::changeEvent(event);
}

void RosterWindow::refresh() {
    const QString selected = selectedFile();
    list_->setSortingEnabled(false);
    list_->clear();
    for (const RosterEntry& entry : listRoster(rosterFolder())) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(Name, entry.name.isEmpty() ? QString("Untitled") : entry.name);
        item->setText(Upp, entry.upp);
        item->setData(Terms, Qt::DisplayRole, entry.terms.toInt());
        item->setText(Rank, entry.rank);
        item->setText(Fate, entry.fate);
        item->setText(Date, entry.date.toString("yyyy-MM-dd HH:mm"));
        item->setData(Name, kPathRole, entry.path);
        item->setToolTip(Name, entry.path);
    }
    list_->setSortingEnabled(true);
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->data(Name, kPathRole).toString() == selected)
            list_->setCurrentItem(list_->topLevelItem(i));
    if (!list_->currentItem() && list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
}

QString RosterWindow::selectedFile() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item && item->isSelected() ? item->data(Name, kPathRole).toString() : QString();
}

void RosterWindow::openSelected() {
    const QString path = selectedFile();
    if (path.isEmpty()) return;
    keeper_.openFile(path);
}

void RosterWindow::deleteSelected() {
    const QString path = selectedFile();
    if (path.isEmpty()) return;
    const QString name = list_->currentItem()->text(Name);
    QMessageBox question(QMessageBox::Question, "Zelvars", QString("Delete \"%1\" from the roster?").arg(name),
                         QMessageBox::Yes | QMessageBox::Cancel, this);
    question.setObjectName("RosterDeleteQuestion");
    question.setInformativeText("Its file is removed for good.");
    question.setDefaultButton(QMessageBox::Cancel);
    if (question.exec() != QMessageBox::Yes) return;
    if (!QFile::remove(path))
        QMessageBox::warning(this, "Zelvars", QString("Could not delete %1.").arg(QDir::toNativeSeparators(path)));
    refresh();
}

}  // namespace zv
