// The printing module's entry points (see printing_module.hpp). The rest of
// what printing needs (the session, the character file's name, the folders
// last used) the module finds in the program that loads it.
#include "print/qt/printing_module.hpp"

#include <QtGlobal>

#include <type_traits>

#include "print/qt/print_actions.hpp"

extern "C" {

Q_DECL_EXPORT void zelvarsPrintRecordForm(zv::store::Session& session, QWidget* parent) {
    zv::print::qt::printRecordForm(session, parent);
}

Q_DECL_EXPORT void zelvarsPageSetup(QWidget* parent) { zv::print::qt::pageSetup(parent); }

}  // extern "C"

// The entry points as the program calls them.
static_assert(std::is_same_v<decltype(&zelvarsPrintRecordForm), PrintRecordFormEntry>);
static_assert(std::is_same_v<decltype(&zelvarsPageSetup), PageSetupEntry>);
