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
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/character_keeper.hpp"
#include "app/roster.hpp"
#include "ui/window_keys.hpp"

namespace zv {

namespace {
enum Column { Name, Upp, Terms, Rank, Fate, Date, Dice };
constexpr int kPathRole = Qt::UserRole + 1;
}  // namespace

// One reading of the folder, on a thread of its own: what it was given and
// what it found. Shared with the thread, so either may end first.
struct RosterWindow::Reading {
    QString folder;
    std::vector<RosterEntry> known;
    std::vector<RosterEntry> found;
    std::atomic<bool> stop{false};
};

RosterWindow::RosterWindow(CharacterKeeper& keeper, QWidget* parent)
    : QWidget(parent, Qt::Window),
      keeper_(keeper),
      readFolder_([](const QString& folder, const std::vector<RosterEntry>& known, const std::atomic<bool>* stop) {
          return listRoster(folder, known, stop);
      }) {
    setObjectName("RosterWindow");
    setWindowTitle("Roster - Zelvars");
    resize(720, 420);
    qt::addCloseKeys(this);

    list_ = new QTreeWidget(this);
    list_->setObjectName("RosterList");
    list_->setHeaderLabels({"Name", "UPP", "Terms", "Final Rank", "Fate", "Date", "Dice"});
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
    leftSinceShown_ = false;
    refresh();
    QWidget::showEvent(event);
}

void RosterWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow())
            leftSinceShown_ = true;
        else if (leftSinceShown_)
            refresh();
    }
    QWidget::changeEvent(event);
}

RosterWindow::~RosterWindow() {
    if (!reader_) return;
    reading_->stop = true;
    reader_->wait();
    delete reader_;
}

bool RosterWindow::isReading() const { return reader_ != nullptr; }

void RosterWindow::refresh() {
    // The folder is read off the window's thread: thousands of files, or a
    // slow disk, never hold the window. A refresh asked meanwhile follows.
    if (reader_) {
        readAgain_ = true;
        return;
    }
    reading_ = std::make_shared<Reading>();
    reading_->folder = rosterFolder();
    reading_->known = known_;
    reader_ = QThread::create([reading = reading_, read = readFolder_] {
        reading->found = read(reading->folder, reading->known, &reading->stop);
    });
    connect(reader_, &QThread::finished, this, [this] {
        reader_->deleteLater();
        reader_ = nullptr;
        showEntries(std::move(reading_->found));
        reading_.reset();
        if (readAgain_) {
            readAgain_ = false;
            refresh();
        } else {
            emit listed();
        }
    });
    reader_->start();
}

void RosterWindow::showEntries(std::vector<RosterEntry> entries) {
    auto same = [](const RosterEntry& a, const RosterEntry& b) {
        return a.path == b.path && a.date == b.date && a.size == b.size;
    };
    if (std::equal(entries.begin(), entries.end(), known_.begin(), known_.end(), same) &&
        list_->topLevelItemCount() == static_cast<int>(entries.size()))
        return;  // nothing changed: the list, its order and selection stay as they are
    known_ = std::move(entries);
    const QString selected = selectedFile();
    list_->setUpdatesEnabled(false);
    list_->setSortingEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(known_.size()));
    QTreeWidgetItem* current = nullptr;
    for (const RosterEntry& entry : known_) {
        auto* item = new QTreeWidgetItem;
        item->setText(Name, entry.name.isEmpty() ? QString("Untitled") : entry.name);
        item->setText(Upp, entry.upp);
        item->setData(Terms, Qt::DisplayRole, entry.terms.toInt());
        item->setText(Rank, entry.rank);
        item->setText(Fate, entry.fate);
        item->setText(Date, entry.date.toString("yyyy-MM-dd HH:mm"));
        // A game master can tell a character whose dice were typed in.
        item->setText(Dice, entry.diceAtTable ? "at the table" : "random");
        item->setData(Name, kPathRole, entry.path);
        item->setToolTip(Name, entry.path);
        if (entry.path == selected) current = item;
        items.push_back(item);
    }
    list_->addTopLevelItems(items);
    list_->setSortingEnabled(true);
    if (current) list_->setCurrentItem(current);
    if (!list_->currentItem() && list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    list_->setUpdatesEnabled(true);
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
    QFile file(path);
    if (!file.remove()) {
        // The system's own reason: the file may have gone, or the folder
        // may refuse changes.
        QMessageBox failed(QMessageBox::Warning, "Zelvars",
                           QString("Could not delete %1.").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok, this);
        failed.setObjectName("RosterDeleteFailure");
        failed.setInformativeText(file.errorString() + ".");
        failed.exec();
    } else {
        // The list may have been read again while the question was open:
        // the row is found by its file.
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            if (list_->topLevelItem(i)->data(Name, kPathRole).toString() == path) {
                delete list_->topLevelItem(i);
                break;
            }
        known_.erase(std::remove_if(known_.begin(), known_.end(),
                                    [&path](const RosterEntry& entry) { return entry.path == path; }),
                     known_.end());
    }
    refresh();
}

}  // namespace zv
