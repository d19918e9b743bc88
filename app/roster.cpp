// The roster folder: names, pruning, and the short reading of a file's
// header for the Roster window.
#include "app/roster.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>

#include "charfile/file_format.hpp"
#include "store/unique_fd.hpp"
namespace zv::app {

namespace {

constexpr qint64 kHeadBytes = 4096;
constexpr qint64 kTailBytes = 4096;

// The end of the log: the lines that tell how the career ended.
QString fateFromLogEnd(const QByteArray& tail) {
    if (tail.contains("Character suffered death")) return "died";
    for (const char* line : {"Mustered out", "Mustering out of service", "Forced to muster out"})
        if (tail.contains(line)) return "finished";
    return "in progress";
}

// Opens `path` for reading only when it is a regular file once links are
// followed. Opening without blocking first: a pipe or a device under a
// character file's name must never hold the window in open().
store::UniqueFd openRegular(const QString& path, struct stat& info) {
    store::UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return store::UniqueFd();
    // Back to ordinary reads, which a regular file never makes wait anyway.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// "2026-12-12 21-14-05 <name>.vcr3", optionally " (2)" before the extension:
// the names this program gives roster files, the only ones it ever prunes.
bool isStampedName(const QString& name) {
    static const QRegularExpression stamped(QString("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d .+") +
                                            QRegularExpression::escape(charfile::kExtension) + "$");
    return stamped.match(name).hasMatch();
}

}  // namespace

QString rosterFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/Roster"; }

QString rosterStamp(const QDateTime& when) { return when.toString("yyyy-MM-dd HH-mm-ss"); }

QString rosterFileName(const QString& stamp, const QString& name) {
    QString clean;
    for (QChar c : name.simplified())
        clean += (c == '/' || c == '\\' || c == ':' || c.category() == QChar::Other_Control) ? QChar('-') : c;
    clean = clean.left(60).trimmed();
    if (clean.isEmpty() || clean.startsWith('.')) clean = "Untitled" + (clean.isEmpty() ? QString() : " " + clean);
    return stamp + " " + clean + charfile::kExtension;
}

void pruneRoster(const QString& folder, const QString& keepFile, int keep) {
    std::vector<PrunableFile> files = listPrunable(folder);
    const bool inFolder = !keepFile.isEmpty() && QFileInfo(keepFile).absolutePath() == QDir(folder).absolutePath();
    pruneOldest(folder, files, inFolder ? QFileInfo(keepFile).fileName() : QString(), keep);
}

bool prunedFirst(const PrunableFile& a, const PrunableFile& b) {
    return a.modified != b.modified ? a.modified < b.modified : a.name < b.name;
}

std::optional<PrunableFile> prunableFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (!isStampedName(name)) return std::nullopt;
    // Regular files only, links not followed: a link is not the program's to remove.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return PrunableFile{name, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000};
}

std::vector<PrunableFile> listPrunable(const QString& folder) {
    std::vector<PrunableFile> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QString("*") + charfile::kExtension}, QDir::Files | QDir::Hidden))
        if (std::optional<PrunableFile> file = prunableFile(dir.filePath(name))) files.push_back(std::move(*file));
    std::sort(files.begin(), files.end(), prunedFirst);
    return files;
}

void pruneOldest(const QString& folder, std::vector<PrunableFile>& files, const QString& spared, int keep) {
    QDir dir(folder);
    const size_t limit = static_cast<size_t>(std::max(keep, 0));
    for (auto it = files.begin(); files.size() > limit && it != files.end();) {
        if (!spared.isEmpty() && it->name == spared) {
            ++it;
            continue;
        }
        dir.remove(it->name);
        it = files.erase(it);
    }
}

RosterEntry readRosterEntry(const QString& path) {
    RosterEntry entry;
    entry.path = path;
    entry.fate = "in progress";
    struct stat info {};
    store::UniqueFd fd = openRegular(path, info);
    if (!fd) return entry;
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return entry;
    entry.regular = true;
    entry.read = true;
    entry.size = static_cast<qint64>(info.st_size);
    entry.date = QFileInfo(path).lastModified();
    const QByteArray head = file.read(kHeadBytes);
    if (file.size() > kTailBytes)
        file.seek(file.size() - kTailBytes);
    else
        file.seek(0);
    const QByteArray tail = file.read(kTailBytes);
    entry.fate = fateFromLogEnd(tail);
    // The mark follows the log, the file's last attribute.
    entry.diceAtTable = tail.contains(QByteArray(charfile::kDiceAtTableAttribute) + "=\"Yes\"");

    // The head holds the character's attributes and its service; reading
    // stops there, so a cut-off rest does not matter.
    QXmlStreamReader xml(head);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == u"character") {
            entry.name = a.value("name").toString();
            for (const char* key : {"str", "dex", "end", "int", "edu", "soc"}) entry.upp += a.value(key).toString();
        } else if (xml.name() == u"service") {
            entry.terms = a.value("terms").toString();
            entry.rank = a.value("rank").toString();
            break;
        }
    }
    return entry;
}

namespace {

// Every character file in the folder that is a regular file once links are
// followed, newest name first; `known` entries whose file has the same date
// and size are reused, the others made by `fresh`.
template <typename Fresh>
std::vector<RosterEntry> walkRoster(const QString& folder, const std::vector<RosterEntry>& known,
                                    const std::atomic<bool>* stop, Fresh fresh) {
    QHash<QString, const RosterEntry*> byPath;
    byPath.reserve(static_cast<qsizetype>(known.size()));
    for (const RosterEntry& entry : known) byPath.insert(entry.path, &entry);
    std::vector<RosterEntry> entries;
    QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList({QString("*") + charfile::kExtension}, QDir::Files, QDir::Name | QDir::Reversed)) {
        if (stop && stop->load()) break;
        // Links are followed (a user may link a character in); what they
        // lead to must be a regular file.
        if (!info.isFile()) continue;
        const QString path = info.filePath();
        if (const auto found = byPath.constFind(path); found != byPath.constEnd()) {
            const RosterEntry& seen = **found;
            if (seen.date == info.lastModified() && seen.size == info.size()) {
                entries.push_back(seen);
                continue;
            }
        }
        RosterEntry entry = fresh(info);
        if (entry.regular) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::vector<RosterEntry> listRoster(const QString& folder, const std::vector<RosterEntry>& known,
                                    const std::atomic<bool>* stop) {
    std::vector<RosterEntry> entries =
        walkRoster(folder, known, stop, [](const QFileInfo& info) { return readRosterEntry(info.filePath()); });
    // A known entry listed but not read is read now: this listing reads every file.
    for (RosterEntry& entry : entries)
        if (!entry.read && !(stop && stop->load())) entry = readRosterEntry(entry.path);
    std::erase_if(entries, [](const RosterEntry& entry) { return !entry.regular; });
    return entries;
}

std::vector<RosterEntry> listRosterFiles(const QString& folder, const std::vector<RosterEntry>& known,
                                         const std::atomic<bool>* stop) {
    return walkRoster(folder, known, stop, [](const QFileInfo& info) {
        RosterEntry entry;
        entry.path = info.filePath();
        entry.date = info.lastModified();
        entry.size = info.size();
        entry.regular = true;
        return entry;
    });
}

QString rosterFileWithLog(const QString& folder, const QString& log) {
    if (log.isEmpty()) return {};
    QDir dir(folder);
    const QString pattern = QString("*") + QString::fromLatin1(charfile::kExtension);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::Reversed)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
            if (!xml.isStartElement() || xml.name() != u"creation_log") continue;
            if (xml.attributes().value("text") == log) return dir.filePath(name);
            break;
        }
    }
    return {};
}

}  // namespace zv::app
