// Fitted type sizes kept between runs, in a small text file: a line of the
// conditions they were measured under, then one line a size, the hash of
// what decided it and the pixel size.
#include "ui/fit_memory.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <utility>

#include "core/version.hpp"

namespace zv::qt {

namespace {

FitMemory* current = nullptr;

// Past this many sizes the memory starts again: texts that change with the
// character (a name, a count) would otherwise pile up run after run.
constexpr int kMostSizes = 2048;

// What every size in the file was measured under; a file written under
// anything else is not read.
QString conditions() {
    QString text = QStringLiteral("zelvars fitted type 1; program %1; Qt %2")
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

}  // namespace

FitMemory::FitMemory(QString file) : file_(std::move(file)), conditions_(conditions()) {
    current = this;
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return;
    const QByteArray all = in.readAll();
    const QList<QByteArray> lines = all.split('\n');
    if (lines.isEmpty() || QString::fromUtf8(lines.front()) != conditions_) return;
    for (qsizetype i = 1; i < lines.size() && sizes_.size() < kMostSizes; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 2) continue;
        bool hashRead = false;
        bool pixelsRead = false;
        const quint64 hash = fields[0].toULongLong(&hashRead, 16);
        const int pixels = fields[1].toInt(&pixelsRead);
        if (hashRead && pixelsRead && pixels > 0) sizes_.insert(hash, pixels);
    }
}

FitMemory::~FitMemory() {
    if (current == this) current = nullptr;
}

FitMemory* FitMemory::active() { return current; }

std::optional<int> FitMemory::recall(const QString& key) {
    const auto found = sizes_.constFind(hashOf(key));
    if (found == sizes_.constEnd()) return std::nullopt;
    ++recalled_;
    return *found;
}

void FitMemory::remember(const QString& key, int pixels) {
    if (sizes_.size() >= kMostSizes) sizes_.clear();
    const quint64 hash = hashOf(key);
    const auto found = sizes_.constFind(hash);
    if (found != sizes_.constEnd() && *found == pixels) return;
    sizes_.insert(hash, pixels);
    changed_ = true;
}

bool FitMemory::save() {
    if (!changed_) return true;
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray text = conditions_.toUtf8();
    text += '\n';
    for (auto it = sizes_.constBegin(); it != sizes_.constEnd(); ++it)
        text += QByteArray::number(it.key(), 16) + ' ' + QByteArray::number(it.value()) + '\n';
    out.write(text);
    if (!out.commit()) return false;
    changed_ = false;
    return true;
}

QString FitMemory::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fitted-type");
}

}  // namespace zv::qt
