// Taking over the settings an earlier version wrote to a stray file.
#include "ui/app_settings.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::ui {

void adoptStraySettings() {
    // What QSettings() made of an application with no organisation's name.
    QSettings stray(QSettings::UserScope, "Unknown Organization", "Zelvars");
    const QString strayFile = stray.fileName();
    if (!QFile::exists(strayFile)) return;
    QSettings settings = appSettings();
    for (const QString& key : stray.allKeys())
        if (!settings.contains(key)) settings.setValue(key, stray.value(key));
    settings.sync();
    // Only once the values are safely in the program's own file.
    if (settings.status() != QSettings::NoError) return;
    QFile::remove(strayFile);
    QDir().rmdir(QFileInfo(strayFile).absolutePath());  // only if empty
}

}  // namespace zv::ui
