// The record form on a printer or in a PDF file.
#include "print/qt/record_form_output.hpp"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include "charfile/safe_write.hpp"
#include "core/version.hpp"
#include "print/form_data.hpp"
#include "store/session.hpp"
#include "print/qt/form_painter.hpp"
#include "ui/today.hpp"

namespace zv::print {

static FormData currentFormData() { return collectFormData(session(), qt::todayShortDate().toStdString()); }

bool printRecordFormOn(QPrinter& printer) { return paintRecordForm(printer, currentFormData()); }

Status renderRecordFormToPdf(const std::string& path) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QStringLiteral("VAS Form 2-Zelvars"));
        writer.setCreator(QStringLiteral("Zelvars ") + zv::kVersion);
        if (!paintRecordForm(writer, currentFormData()))
            return fail("Could not save \"" + path + "\": the record form could not be drawn.");
    }
    return charfile::replaceFileSafely(path,
                                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Status renderRecordFormToPdf(const QString& path) {
    return renderRecordFormToPdf(QFile::encodeName(path).toStdString());
}

}  // namespace zv::print
