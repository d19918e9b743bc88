// The type sizes shrinkToFit arrived at, kept from one run to the next, so
// that a start does not measure the same texts in the same fonts again:
// measuring shapes every line, and the first page and the header are
// measured before the window can first paint.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace zv::qt {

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
    // since it was read or last written; false when writing failed.
    bool save();

    int size() const { return static_cast<int>(sizes_.size()); }
    // How many sizes were found rather than measured.
    int recalled() const { return recalled_; }

    // The default file: in the user's cache folder, as losing it costs one
    // start its measuring.
    static QString defaultFile();

private:
    QString file_;
    QString conditions_;
    QHash<quint64, int> sizes_;
    bool changed_ = false;
    int recalled_ = 0;
};

}  // namespace zv::qt
