// The roster: a character file for every character that went into a career,
// kept in the user's data folder, newest first when listed, the oldest pruned.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

inline constexpr int kRosterKeep = 500;

// <per-user data folder>/Roster.
QString rosterFolder();

// "2026-12-12 21-14-05 Ilsa Varn.vcr3": the time the career started and the
// name (or "Untitled"), without the characters a file name cannot hold.
QString rosterFileName(const QString& stamp, const QString& name);
// The stamp of a moment, as rosterFileName wants it.
QString rosterStamp(const QDateTime& when);

// Removes the oldest files (by name, which sorts by time) beyond `keep`.
void pruneRoster(const QString& folder, int keep = kRosterKeep);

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
};
RosterEntry readRosterEntry(const QString& path);
// Every character file in the folder.
std::vector<RosterEntry> listRoster(const QString& folder);

// The file in the folder that holds the character with this creation log (the
// log tells one career from another), or empty when none does.
QString rosterFileWithLog(const QString& folder, const QString& log);

}  // namespace zv
