// The character files last saved or opened, newest first, kept in the
// user's settings for File > Open Recent.
#pragma once

#include <QString>
#include <QStringList>

class QMenu;

namespace zv::app {

inline constexpr int kRecentFilesKept = 10;

QStringList recentFiles();
// Puts `path` first (once), keeping at most kRecentFilesKept.
void rememberRecentFile(const QString& path);
void forgetRecentFile(const QString& path);
void clearRecentFiles();

}  // namespace zv::app
