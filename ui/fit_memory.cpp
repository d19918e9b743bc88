// Fitted type sizes kept between runs, in a small text file: a line of the
// conditions they were measured under, then one line a size, the hash of
// what decided it and the pixel size, in the order of the hashes, so a start
// looks a size up in the file as read instead of reading it all first.
#include "ui/fit_memory.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>
#include <utility>

#include "core/version.hpp"

namespace zv::ui {

namespace {

FitMemory* current = nullptr;

// A line of the file: 16 hexadecimal digits of the hash, a space, the pixel
// size in three digits, a newline.
constexpr qsizetype kLine = 21;

// What every size in the file was measured under; a file written under
// anything else is not read.
QString conditions() {
    QString text = QStringLiteral("zelvars fitted type 2; program %1; Qt %2")
                       .arg(QString::fromUtf8(zv::kVersion), QString::fromUtf8(qVersion()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        text += QStringLiteral("; %1x%2 dpi, ratio %3")
                    .arg(screen->logicalDotsPerInchX())
                    .arg(screen->logicalDotsPerInchY())
                    .arg(screen->devicePixelRatio());
    if (const QStyle* style = QApplication::style()) text += QStringLiteral("; style ") + style->name();
    return text;
}

// FNV-1a over the key's UTF-16 units: the same number in every run, where
// qHash's may differ from process to process.
quint64 hashOf(const QString& key) {
    quint64 hash = 14695981039346656037ULL;
    for (const QChar c : key) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool readHash(const char* digits, quint64& hash) {
    hash = 0;
    for (int i = 0; i < 16; ++i) {
        const char c = digits[i];
        int value = 0;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else
            return false;
        hash = hash << 4 | static_cast<quint64>(value);
    }
    return true;
}

bool readPixels(const char* digits, int& pixels) {
    pixels = 0;
    for (int i = 0; i < 3; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return false;
        pixels = pixels * 10 + (digits[i] - '0');
    }
    return pixels > 0;
}

// Whether `lines` are whole lines of the file's form, each hash above the last.
bool wellFormed(const QByteArray& lines) {
    if (lines.size() % kLine != 0) return false;
    quint64 last = 0;
    for (qsizetype at = 0; at < lines.size(); at += kLine) {
        const char* line = lines.constData() + at;
        quint64 hash = 0;
        int pixels = 0;
        if (!readHash(line, hash) || line[16] != ' ' || !readPixels(line + 17, pixels) || line[20] != '\n')
            return false;
        if (at > 0 && hash <= last) return false;
        last = hash;
    }
    return true;
}

}  // namespace

FitMemory::FitMemory(QString file) : file_(std::move(file)), conditions_(conditions()) {
    current = this;
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return;
    // A file of ours holds a few thousand lines of 21 bytes; one of many
    // megabytes is not ours, and is not read into memory.
    if (in.size() > (qint64(1) << 20)) return;
    QByteArray all = in.readAll();
    const qsizetype end = all.indexOf('\n');
    if (end < 0 || QString::fromUtf8(all.constData(), end) != conditions_) return;
    all.remove(0, end + 1);
    if (wellFormed(all)) kept_ = std::move(all);
}

FitMemory::~FitMemory() {
    if (current == this) current = nullptr;
}

FitMemory* FitMemory::active() { return current; }

std::optional<int> FitMemory::kept(quint64 hash) const {
    qsizetype low = 0;
    qsizetype high = kept_.size() / kLine;
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const char* line = kept_.constData() + middle * kLine;
        quint64 found = 0;
        readHash(line, found);
        if (found == hash) {
            int pixels = 0;
            readPixels(line + 17, pixels);
            return pixels;
        }
        if (found < hash)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

QHash<quint64, int> FitMemory::all() const {
    QHash<quint64, int> sizes;
    for (qsizetype at = 0; at < kept_.size(); at += kLine) {
        quint64 hash = 0;
        int pixels = 0;
        readHash(kept_.constData() + at, hash);
        readPixels(kept_.constData() + at + 17, pixels);
        sizes.insert(hash, pixels);
    }
    for (auto it = learned_.constBegin(); it != learned_.constEnd(); ++it) sizes.insert(it.key(), it.value());
    return sizes;
}

std::optional<int> FitMemory::recall(const QString& key) {
    const quint64 hash = hashOf(key);
    std::optional<int> pixels;
    if (const auto found = learned_.constFind(hash); found != learned_.constEnd())
        pixels = *found;
    else if ((pixels = kept(hash)))
        used_.insert(hash);
    if (pixels) ++recalled_;
    return pixels;
}

void FitMemory::remember(const QString& key, int pixels) {
    if (pixels <= 0 || pixels > 999) return;
    const quint64 hash = hashOf(key);
    if (kept(hash) == pixels && !learned_.contains(hash)) return;
    learned_.insert(hash, pixels);
}

bool FitMemory::save() {
    if (learned_.isEmpty()) return true;
    QHash<quint64, int> sizes = all();
    if (sizes.size() > kMostSizes) {
        QHash<quint64, int> usedNow = learned_;
        for (const quint64 hash : std::as_const(used_)) usedNow.insert(hash, sizes.value(hash));
        sizes = usedNow;
    }
    QList<quint64> hashes = sizes.keys();
    std::sort(hashes.begin(), hashes.end());
    QByteArray text = conditions_.toUtf8();
    text += '\n';
    text.reserve(text.size() + hashes.size() * kLine);
    for (const quint64 hash : hashes) {
        text += QByteArray::number(hash, 16).rightJustified(16, '0');
        text += ' ';
        text += QByteArray::number(sizes.value(hash)).rightJustified(3, '0');
        text += '\n';
    }
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text);
    if (!out.commit()) return false;
    // What was written is what the next save starts from.
    kept_ = text.mid(text.indexOf('\n') + 1);
    learned_.clear();
    return true;
}

QString FitMemory::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fitted-type");
}

}  // namespace zv::ui
