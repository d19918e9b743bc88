// The File menu's "Print VAS Form 2…" and page setup commands, for the
// application's menu handlers to call.
#pragma once

class QWidget;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::print::qt {

// Shows the print dialog, modal within `parent` (the main window), with the
// page setup kept for the run; when confirmed, prints the record form of the
// session's character (the one in the main window). Cancelling does nothing.
void printRecordForm(store::Session& session, QWidget* parent);

// Shows the page setup dialog, centred over `parent` (the main window) when
// there is one, starting from the kept settings; when confirmed, keeps the new
// setup for the rest of the run.
void pageSetup(QWidget* parent = nullptr);

}  // namespace zv::print::qt
