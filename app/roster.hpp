// The roster: a character file for every character that went into a career,
// kept in the user's data folder, newest first when listed, the oldest pruned.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv::app {

inline constexpr int kRosterKeep = 500;

// <per-user data folder>/Roster.
QString rosterFolder();

// "2026-12-12 21-14-05 Ilsa Varn.vcr3": the time the career started and the
// name (or "Untitled"), without the characters a file name cannot hold.
QString rosterFileName(const QString& stamp, const QString& name);
// The stamp of a moment, as rosterFileName wants it.
QString rosterStamp(const QDateTime& when);

// Removes the least recently changed of the program's own roster files (the
// stamped names rosterFileName makes, regular files, not links) beyond
// `keep`; `keepFile`, the one just written, is never among them. Files the
// user put in the folder under other names are left alone and not counted.
void pruneRoster(const QString& folder, const QString& keepFile = {}, int keep = kRosterKeep);

// One of the program's own roster files, as pruning sees it.
struct PrunableFile {
    QString name;               // in its folder
    std::int64_t modified = 0;  // last changed, in ms since the epoch
};
// The order pruning removes in: least recently changed first, then by name.
bool prunedFirst(const PrunableFile& a, const PrunableFile& b);
// `path` as pruning sees it: nullopt unless it is a regular file (not a link)
// under a name rosterFileName makes.
std::optional<PrunableFile> prunableFile(const QString& path);
// Every such file in `folder`, in the order they are pruned.
std::vector<PrunableFile> listPrunable(const QString& folder);
// Removes the first of `files` (in `folder`, in the order they are pruned)
// until no more than `keep` are left, never the one named `spared`; the ones
// removed leave the list.
void pruneOldest(const QString& folder, std::vector<PrunableFile>& files, const QString& spared, int keep);

// What the Roster window shows of one file, read from its first and last
// few kilobytes only.
struct RosterEntry {
    QString path;
    QString name;
    QString upp;
    QString terms;
    QString rank;
    QString fate;  // "finished", "died" or "in progress"
    QDateTime date;
    qint64 size = 0;
    bool regular = false;      // a regular file (after links) that could be opened
    bool diceAtTable = false;  // its dice were rolled at the table
    bool read = false;         // the file's header was read: name to fate hold what it says
};
// Never waits on a pipe or a device under a character file's name: those
// come back with `regular` false and nothing read.
RosterEntry readRosterEntry(const QString& path);
// Every character file in the folder that is a regular file once links are
// followed. An entry of `known` whose file has the same date and size is
// reused without reading the file again. Stops early when `stop` is set.
std::vector<RosterEntry> listRoster(const QString& folder, const std::vector<RosterEntry>& known = {},
                                    const std::atomic<bool>* stop = nullptr);

// The same files as listRoster, their dates and sizes only: nothing of a
// file is read unless `known` has it unchanged (then the entry is reused, read
// or not). What the Roster window lists before reading the rows it shows.
std::vector<RosterEntry> listRosterFiles(const QString& folder, const std::vector<RosterEntry>& known = {},
                                         const std::atomic<bool>* stop = nullptr);

// The file in the folder that holds the character with this creation log (the
// log tells one career from another), or empty when none does.
QString rosterFileWithLog(const QString& folder, const QString& log);

}  // namespace zv::app
