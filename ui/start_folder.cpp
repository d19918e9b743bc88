// The folder last used, kept in the user's settings (~/.config/Zelvars).
#include "ui/start_folder.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "ui/app_settings.hpp"

namespace zv::ui {

namespace {

const char* const kLastFolderKey = "files/lastFolder";

QSettings settings() { return appSettings(); }

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

QString startFolder() {
    const QString last = settings().value(kLastFolderKey).toString();
    if (isFolder(last)) return last;
    // The documents location is named even where the folder does not exist,
    // and a file dialog given a missing folder types its last part in as the
    // file name: it counts only if it is there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (isFolder(documents)) return documents;
    return QDir::homePath();
}

void rememberFolderOf(const QString& filePath) {
    if (filePath.isEmpty()) return;
    settings().setValue(kLastFolderKey, QFileInfo(filePath).absolutePath());
}

}  // namespace zv::ui
