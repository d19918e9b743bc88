// Printing the character now in the main window as the record form: on a
// printer the print dialog set up, or straight into a PDF file.
#pragma once

#include <QString>

class QPrinter;

namespace zv::print {

// Today's date as the platform's short date text (box 1 when no file's
// creation date is kept).
QString todayShortDate();

// Draws the form on `printer` (one page); the printer prints, or writes its
// PDF file, when the drawing ends. False when the printer could not start.
bool printRecordFormOn(QPrinter& printer);

// One A4 page, printable area the whole sheet, written to `path`. False when
// the file could not be written.
bool renderRecordFormToPdf(const QString& path);

}  // namespace zv::print
