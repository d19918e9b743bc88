// The recent files list in a settings file of the user's config folder.
#include "app/recent_files.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zv::app {

namespace {

constexpr const char* kKey = "recentFiles";

// Read afresh each time, so a test's private config folder is the one used.
QString settingsPath() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/Zelvars.conf"; }

void store(const QStringList& files) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(kKey, files);
}

}  // namespace

QStringList recentFiles() {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    return settings.value(kKey).toStringList().mid(0, kRecentFilesKept);
}

void rememberRecentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files.mid(0, kRecentFilesKept));
}

void forgetRecentFile(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(path);
    store(files);
}

void clearRecentFiles() { store({}); }

}  // namespace zv::app
