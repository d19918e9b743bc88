// The record form on a printer or in a PDF file.
#include "print/qt/record_form_output.hpp"

#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include "print/form_data.hpp"
#include "print/qt/form_painter.hpp"

namespace zv::print {

QString todayShortDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

static FormData currentFormData() { return collectFormData(todayShortDate().toStdString()); }

bool printRecordFormOn(QPrinter& printer) { return paintRecordForm(printer, currentFormData()); }

bool renderRecordFormToPdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QStringLiteral("VAS Form 2-Zelvars"));
    writer.setCreator(QStringLiteral("Zelvars"));
    return paintRecordForm(writer, currentFormData());
}

}  // namespace zv::print
