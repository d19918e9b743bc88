// Print and Page Setup for the program's menu handlers, through the printing
// module (printing_module.hpp), loaded on the first call. When it cannot be
// loaded the user is told why, and nothing else happens.
#pragma once

class QWidget;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::print::qt {

// As printRecordForm in print_actions.hpp.
void printRecordFormFromModule(store::Session& session, QWidget* parent);
// As pageSetup in print_actions.hpp; the message shown when the module
// cannot be loaded is over `parent` too.
void pageSetupFromModule(QWidget* parent);

}  // namespace zv::print::qt
