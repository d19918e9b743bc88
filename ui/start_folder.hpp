// Where the open, save and print dialogs start: the folder the user last
// worked in, kept between runs in the user's settings.
#pragma once

#include <QString>

namespace zv::ui {

// The folder last used if it still exists, else ~/Documents if it exists,
// else the home folder.
QString startFolder();
// Keeps the folder holding `filePath` as the folder last used.
void rememberFolderOf(const QString& filePath);

}  // namespace zv::ui
