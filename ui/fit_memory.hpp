// The type sizes shrinkToFit arrived at, kept from one run to the next, so
// that a start does not measure the same texts in the same fonts again:
// measuring shapes every line, and the first page and the header are
// measured before the window can first paint.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace zv::ui {

// One lives while the program runs (app/main.cpp makes it before the main
// window); while it lives, shrinkToFit asks it before measuring and tells it
// what it measured. A size is found again only under everything that decides
// it: the text, the room, the font asked for and the face and pixel size it
// came to; and the file holds sizes only for the screen's resolution, the
// widget style, the toolkit's version and the program's version it was
// written under, or it is not read.
class FitMemory {
public:
    // Reads `file` if it is there and was written under the same conditions.
    explicit FitMemory(QString file);
    ~FitMemory();
    FitMemory(const FitMemory&) = delete;
    FitMemory& operator=(const FitMemory&) = delete;

    // The one shrinkToFit asks, or null.
    static FitMemory* active();

    std::optional<int> recall(const QString& key);
    void remember(const QString& key, int pixels);
    // Writes the file whole (a new one in its place) when a size was learned
    // since it was read or last written; false when writing failed. Past a
    // limit it keeps only the sizes this run used, so texts that change with
    // the character (a name, a count) do not pile up run after run.
    bool save();

    // Past this many sizes, save keeps only those of this run.
    static constexpr int kMostSizes = 2048;

    // How many sizes it knows.
    int size() const { return static_cast<int>(all().size()); }
    // How many sizes were found rather than measured.
    int recalled() const { return recalled_; }

    // The default file: in the user's cache folder, as losing it costs one
    // start its measuring.
    static QString defaultFile();

private:
    std::optional<int> kept(quint64 hash) const;
    // Every size known, the ones measured in this run over the file's.
    QHash<quint64, int> all() const;

    QString file_;
    QString conditions_;
    // The file's sizes as read: lines of one width, in the order of their
    // hashes, looked up where they lie rather than read into a table first.
    QByteArray kept_;
    // Sizes measured in this run, and those of the file this run used.
    QHash<quint64, int> learned_;
    QSet<quint64> used_;
    int recalled_ = 0;
};

}  // namespace zv::ui
