// The Roster window: a sortable list of the roster folder's files, each row
// read from its file's header when it is first shown, and the three commands
// on the selected character.
#include "app/roster_window.hpp"

#include <QAbstractTableModel>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "app/character_keeper.hpp"
#include "app/roster.hpp"
#include "ui/window_keys.hpp"

namespace zv::app {

namespace {

enum Column { Name, Upp, Terms, Rank, Fate, Date, Dice, kColumns };
constexpr int kPathRole = Qt::UserRole + 1;
constexpr const char* kHeaders[kColumns] = {"Name", "UPP", "Terms", "Final Rank", "Fate", "Date", "Dice"};

// How long the row reader reads before handing what it has to the window:
// rows in view come back at once, a whole folder in a few dozen steps.
constexpr qint64 kChunkMs = 25;

QString shownName(const RosterEntry& entry) { return entry.name.isEmpty() ? QString("Untitled") : entry.name; }
// A game master can tell a character whose dice were typed in.
QString diceText(const RosterEntry& entry) { return entry.diceAtTable ? "at the table" : "random"; }

}  // namespace

// The list's rows: every file listed, with what its header holds once read.
// A row asked for by the list (it is painted) and not yet read is handed to
// `ask`, once; fill() brings the reading back.
class RosterModel : public QAbstractTableModel {
public:
    using Ask = std::function<void(const QString& path)>;
    RosterModel(Ask ask, QObject* parent) : QAbstractTableModel(parent), ask_(std::move(ask)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
            return QString(kHeaders[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const RosterEntry& entry = rows_[static_cast<size_t>(index.row())];
        if (role == kPathRole || (role == Qt::ToolTipRole && index.column() == Name)) return entry.path;
        if (role != Qt::DisplayRole) return {};
        // The date is the file's own, known from the listing.
        if (index.column() == Date) return entry.date.toString("yyyy-MM-dd HH:mm");
        if (!entry.read) {
            ask(index.row());
            return {};
        }
        switch (index.column()) {
            case Name: return shownName(entry);
            case Upp: return entry.upp;
            case Terms: return entry.terms.toInt();
            case Rank: return entry.rank;
            case Fate: return entry.fate;
            case Dice: return diceText(entry);
            default: return {};
        }
    }

    void sort(int column, Qt::SortOrder order) override {
        column_ = column;
        order_ = order;
        resort();
        askAllIfSortNeedsThem();
    }

    const std::vector<RosterEntry>& rows() const { return rows_; }
    const RosterEntry& entry(int row) const { return rows_[static_cast<size_t>(row)]; }
    int rowOf(const QString& path) const { return rowOf_.value(path, -1); }
    // Rows asked for and not read yet.
    bool waiting() const { return !asked_.isEmpty(); }

    // Whether `listing` holds the files the rows hold, unchanged.
    bool holdsSame(const std::vector<RosterEntry>& listing) const {
        if (listing.size() != rows_.size()) return false;
        for (const RosterEntry& entry : listing) {
            const int row = rowOf(entry.path);
            if (row < 0) return false;
            const RosterEntry& held = rows_[static_cast<size_t>(row)];
            if (held.date != entry.date || held.size != entry.size) return false;
        }
        return true;
    }

    // A new listing, in the list's order.
    void setRows(std::vector<RosterEntry> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        sortRows();
        endResetModel();
        askAllIfSortNeedsThem();
    }

    // Rows read: filled in, those no longer regular files taken out, and the
    // list sorted again when its order depends on what was read.
    void fill(std::vector<RosterEntry> read) {
        int first = rowCount();
        int last = -1;
        QStringList gone;
        for (RosterEntry& entry : read) {
            asked_.remove(entry.path);
            const int row = rowOf(entry.path);
            if (row < 0) continue;
            if (!entry.regular) {
                gone << entry.path;
                continue;
            }
            rows_[static_cast<size_t>(row)] = std::move(entry);
            first = std::min(first, row);
            last = std::max(last, row);
        }
        for (const QString& path : gone) remove(path);
        if (last < 0) return;
        if (column_ != Date)
            resort();
        else
            emit dataChanged(index(first, 0), index(last, kColumns - 1));
    }

    void remove(const QString& path) {
        const int row = rowOf(path);
        if (row < 0) return;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        indexRows();
        endRemoveRows();
    }

    // Asks for a row's reading unless it is read or asked for already.
    void ask(int row) const {
        const RosterEntry& entry = rows_[static_cast<size_t>(row)];
        if (entry.read || asked_.contains(entry.path)) return;
        asked_.insert(entry.path);
        ask_(entry.path);
    }

private:
    // Sorts the rows again, the selection and the current row following them.
    void resort() {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QStringList paths;
        paths.reserve(before.size());
        for (const QModelIndex& index : before) paths << rows_[static_cast<size_t>(index.row())].path;
        sortRows();
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) after << index(rowOf(paths[i]), before[i].column());
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Every column but the date needs the files read to be sorted by: they
    // are read in the background, in the order shown, and the list sorted
    // again as they come.
    void askAllIfSortNeedsThem() const {
        if (column_ == Date) return;
        for (int row = 0; row < rowCount(); ++row) ask(row);
    }

    // Stable, so that rows alike keep the listing's order (newest name first).
    void sortRows() {
        auto less = [column = column_](const RosterEntry& a, const RosterEntry& b) {
            switch (column) {
                case Name: return (a.read ? shownName(a) : QString()) < (b.read ? shownName(b) : QString());
                case Upp: return a.upp < b.upp;
                case Terms: return a.terms.toInt() < b.terms.toInt();
                case Rank: return a.rank < b.rank;
                case Fate: return a.fate < b.fate;
                case Dice: return (a.read ? diceText(a) : QString()) < (b.read ? diceText(b) : QString());
                default: return a.date < b.date;
            }
        };
        if (order_ == Qt::AscendingOrder)
            std::stable_sort(rows_.begin(), rows_.end(), less);
        else
            std::stable_sort(rows_.begin(), rows_.end(),
                             [&less](const RosterEntry& a, const RosterEntry& b) { return less(b, a); });
        indexRows();
    }

    void indexRows() {
        rowOf_.clear();
        rowOf_.reserve(static_cast<qsizetype>(rows_.size()));
        for (size_t row = 0; row < rows_.size(); ++row) rowOf_.insert(rows_[row].path, static_cast<int>(row));
    }

    std::vector<RosterEntry> rows_;
    QHash<QString, int> rowOf_;
    mutable QSet<QString> asked_;
    Ask ask_;
    int column_ = Date;
    Qt::SortOrder order_ = Qt::DescendingOrder;
};

// Reads the rows asked for, on a thread of its own, in the order asked,
// handing them to the window in chunks. A pipe or a device under a
// character file's name never holds it (readRosterEntry does not wait on
// one), and it stops between two files when the window goes.
class RosterWindow::RowReader {
public:
    explicit RowReader(RosterWindow* window) : thread_([this, window] { run(window); }) {}
    ~RowReader() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void ask(const QString& path) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(path);
        }
        wake_.notify_one();
    }

private:
    void run(RosterWindow* window) {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            std::vector<RosterEntry> read;
            QElapsedTimer since;
            since.start();
            while (!stop_ && !queue_.empty() && since.elapsed() < kChunkMs) {
                const QString path = std::move(queue_.front());
                queue_.pop_front();
                lock.unlock();
                read.push_back(readRosterEntry(path));
                lock.lock();
            }
            if (stop_) return;
            QMetaObject::invokeMethod(
                window, [window, read = std::move(read)]() mutable { window->takeRows(std::move(read)); },
                Qt::QueuedConnection);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QString> queue_;
    bool stop_ = false;
    std::thread thread_;  // last: started once the rest is made
};

// One listing of the folder, on a thread of its own: what it was given and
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
          return listRosterFiles(folder, known, stop);
      }) {
    setObjectName("RosterWindow");
    setWindowTitle("Roster - Zelvars");
    resize(720, 420);
    ui::addCloseKeys(this);

    model_ = new RosterModel([this](const QString& path) { rowReader_->ask(path); }, this);
    rowReader_ = std::make_unique<RowReader>(this);

    list_ = new QTreeView(this);
    list_->setObjectName("RosterList");
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSortingEnabled(true);
    list_->sortByColumn(Date, Qt::DescendingOrder);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(true);
    // Fitting a column to its contents looks at the rows in view only: the
    // others are not read.
    header->setResizeContentsPrecision(0);
    // The columns whose texts are known beforehand are as wide as the
    // widest of them; the name and the rank fit the first rows read.
    const QFontMetrics metrics = list_->fontMetrics();
    const int margins = 2 * metrics.averageCharWidth();
    auto widest = [&](std::initializer_list<const char*> texts) {
        int width = 0;
        for (const char* text : texts) width = std::max(width, metrics.horizontalAdvance(QString(text)));
        return width + margins;
    };
    for (auto [column, width] :
         {std::pair{Upp, widest({"WWWWWW", "888888"})}, std::pair{Terms, widest({"88"})},
          std::pair{Fate, widest({"in progress", "finished", "died"})}, std::pair{Date, widest({"8888-88-88 88:88"})}})
        header->resizeSection(column, std::max(width, header->sectionSizeHint(column)));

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
    connect(list_, &QTreeView::activated, this, &RosterWindow::openSelected);
    connect(folder, &QPushButton::clicked, this, [] {
        QDir().mkpath(rosterFolder());
        QDesktopServices::openUrl(QUrl::fromLocalFile(rosterFolder()));
    });
    auto updateButtons = [this] {
        const bool any = !selectedFile().isEmpty();
        open_->setEnabled(any);
        delete_->setEnabled(any);
    };
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, updateButtons);
    connect(model_, &QAbstractItemModel::modelReset, this, updateButtons);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, updateButtons);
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
    rowReader_.reset();
    if (!reader_) return;
    reading_->stop = true;
    reader_->wait();
    delete reader_;
}

bool RosterWindow::isReading() const { return reader_ != nullptr || model_->waiting(); }

void RosterWindow::refresh() {
    // The folder is listed off the window's thread: thousands of files, or
    // a slow disk, never hold the window. A refresh asked meanwhile follows.
    if (reader_) {
        readAgain_ = true;
        return;
    }
    reading_ = std::make_shared<Reading>();
    reading_->folder = rosterFolder();
    reading_->known = model_->rows();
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
    if (model_->holdsSame(entries)) return;  // nothing changed: the list, its order and selection stay as they are
    const QString selected = selectedFile();
    model_->setRows(std::move(entries));
    const int row = model_->rowOf(selected);
    if (row >= 0 || model_->rowCount() > 0) list_->setCurrentIndex(model_->index(std::max(row, 0), 0));
    readShownRows();
}

void RosterWindow::readShownRows() {
    if (model_->rowCount() == 0) return;
    const QModelIndex top = list_->indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    int height = list_->visualRect(model_->index(first, 0)).height();
    if (height <= 0) height = list_->fontMetrics().height();
    const int last = std::min(model_->rowCount(), first + list_->viewport()->height() / height + 2);
    for (int row = first; row < last; ++row) model_->ask(row);
}

void RosterWindow::takeRows(std::vector<RosterEntry> read) {
    model_->fill(std::move(read));
    if (fitted_) return;
    for (const RosterEntry& entry : model_->rows())
        if (entry.read) {
            // Once, to the rows in view: the user's own widths stay after.
            // Room for longer names further down than the few in view.
            for (const int column : {Name, Rank}) {
                list_->resizeColumnToContents(column);
                list_->header()->resizeSection(
                    column, list_->columnWidth(column) + 4 * list_->fontMetrics().averageCharWidth());
            }
            fitted_ = true;
            break;
        }
}

QString RosterWindow::selectedFile() const {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row(), {})) return {};
    return model_->entry(current.row()).path;
}

void RosterWindow::openSelected() {
    const QString path = selectedFile();
    if (path.isEmpty()) return;
    keeper_.openFile(path);
}

void RosterWindow::deleteSelected() {
    const QString path = selectedFile();
    if (path.isEmpty()) return;
    const RosterEntry& entry = model_->entry(model_->rowOf(path));
    const QString name = entry.read ? shownName(entry) : QFileInfo(path).completeBaseName();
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
        model_->remove(path);
    }
    refresh();
}

}  // namespace zv::app
