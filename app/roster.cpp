// The roster folder: names, pruning, and the short reading of a file's
// header for the Roster window.
#include "app/roster.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "charfile/file_format.hpp"
namespace zv {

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

void pruneRoster(const QString& folder, int keep) {
    QDir dir(folder);
    const QStringList files = dir.entryList({"*.vcr3"}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < files.size() - keep; ++i) dir.remove(files[i]);
}

RosterEntry readRosterEntry(const QString& path) {
    RosterEntry entry;
    entry.path = path;
    entry.fate = "in progress";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entry;
    entry.date = QFileInfo(file).lastModified();
    const QByteArray head = file.read(kHeadBytes);
    if (file.size() > kTailBytes)
        file.seek(file.size() - kTailBytes);
    else
        file.seek(0);
    entry.fate = fateFromLogEnd(file.read(kTailBytes));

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

std::vector<RosterEntry> listRoster(const QString& folder) {
    std::vector<RosterEntry> entries;
    QDir dir(folder);
    for (const QString& name : dir.entryList({"*.vcr3"}, QDir::Files, QDir::Name | QDir::Reversed))
        entries.push_back(readRosterEntry(dir.filePath(name)));
    return entries;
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

}  // namespace zv
