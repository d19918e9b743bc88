// The printing module: Print and Page Setup with Qt's printing library, in a
// module of its own that the program loads the first time either is chosen,
// so that library is not loaded and bound at every start.
#pragma once

class QWidget;

namespace zv::store {
class Session;
}  // namespace zv::store

// The module's file name without its extension, as QLibrary takes it; the
// module lies beside the program.
inline constexpr const char* kPrintingModuleName = "zelvars-printing";

// The module's two entry points, by these names.
inline constexpr const char* kPrintRecordFormEntry = "zelvarsPrintRecordForm";
inline constexpr const char* kPageSetupEntry = "zelvarsPageSetup";
using PrintRecordFormEntry = void (*)(zv::store::Session& session, QWidget* parent);
using PageSetupEntry = void (*)(QWidget* parent);
