// Printing the character of a session (the main window's) as the record form: on a
// printer the print dialog set up, or straight into a PDF file.
#pragma once

#include <QString>

#include <string>

#include "core/result.hpp"

class QPrinter;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::print::qt {

// Draws the form on `printer` (one page); the printer prints, or writes its
// PDF file, when the drawing ends. False when the printer could not start.
bool printRecordFormOn(store::Session& session, QPrinter& printer);

// One A4 page, printable area the whole sheet, written to `path` (the file
// system's bytes) as the character files are: drawn in memory, then put in
// place through a synced temporary file, so the name never holds a partial
// PDF. On failure the message names the file and the reason.
Status renderRecordFormToPdf(store::Session& session, const std::string& path);
Status renderRecordFormToPdf(store::Session& session, const QString& path);

}  // namespace zv::print::qt
