// The record form on a printer or in a PDF file.
#include "print/qt/record_form_output.hpp"

#include <QFile>
#include <QPrinter>

#include "charfile/safe_write.hpp"
#include "core/version.hpp"
#include "print/form_data.hpp"
#include "store/session.hpp"
#include "print/qt/form_painter.hpp"
#include "print/qt/form_pdf_writer.hpp"
#include "print/record_form_layout.hpp"
#include "ui/today.hpp"

namespace zv::print::qt {

static FormData currentFormData(store::Session& session) {
    return collectFormData(session, ui::todayShortDate().toStdString());
}

bool printRecordFormOn(store::Session& session, QPrinter& printer) {
    return paintRecordForm(printer, currentFormData(session));
}

Status renderRecordFormToPdf(store::Session& session, const std::string& path) {
    // Written directly rather than through QPdfWriter, which passes over the
    // whole of each font (every character it maps) for every file it ends.
    const std::string pdf = recordFormPdf(layoutRecordForm(currentFormData(session)),
                                          {"VAS Form 2-Zelvars", std::string("Zelvars ") + zv::kVersion});
    return charfile::replaceFileSafely(path, pdf);
}

Status renderRecordFormToPdf(store::Session& session, const QString& path) {
    return renderRecordFormToPdf(session, QFile::encodeName(path).toStdString());
}

}  // namespace zv::print::qt
