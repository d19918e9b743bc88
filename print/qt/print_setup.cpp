// Keeping the confirmed page setup for the run, and its text form.
#include "print/qt/print_setup.hpp"

#include <QHash>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

namespace zv::print::qt {

namespace {

// Setting the same or an empty printer name on a printer is not harmless in
// Qt (an empty name turns it into a PDF printer), so only real changes pass.
void choosePrinter(QPrinter& printer, const QString& name) {
    if (!name.isEmpty() && name != printer.printerName()) printer.setPrinterName(name);
}

// Ten significant digits in the shortest form, so 595.2755906 keeps its digits and 595 is written
// with no trailing zeros.
QString number(double value) { return QString::number(value, 'g', 10); }

}  // namespace

// One "key=value" per line. The paper is kept by its id, and by its size in
// points for custom paper.
QString printSetupText(const QPrinter& printer) {
    // Margins are written in the layout's own units, with those units beside them, so loading
    // rebuilds the same QPageLayout without converting.
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    const QSizeF points = size.size(QPageSize::Point);
    const QMarginsF margins = layout.margins();
    QStringList lines;
    lines << QStringLiteral("printer=") + printer.printerName();
    lines << QStringLiteral("paper=") + QString::number(static_cast<int>(size.id()));
    lines << QStringLiteral("paperPoints=") + number(points.width()) + QLatin1Char('x') + number(points.height());
    lines << QStringLiteral("orientation=") + (layout.orientation() == QPageLayout::Landscape
                                                   ? QStringLiteral("landscape")
                                                   : QStringLiteral("portrait"));
    lines << QStringLiteral("marginUnits=") + QString::number(static_cast<int>(layout.units()));
    lines << QStringLiteral("margins=") + number(margins.left()) + QLatin1Char(',') + number(margins.top()) +
                 QLatin1Char(',') + number(margins.right()) + QLatin1Char(',') + number(margins.bottom());
    return lines.join(QLatin1Char('\n'));
}

// Returns false and leaves the printer untouched unless every key reads; the printer is changed
// only after every check has passed.
bool loadPrintSetupText(QPrinter& printer, const QString& text) {
    QHash<QString, QString> values;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no '=' or with an empty key is skipped; a repeated key keeps its last value,
        // since QHash::insert replaces.
        if (equals > 0) values.insert(line.left(equals), line.mid(equals + 1));
    }

    // Every number must read; one bad one spoils the whole text.
    bool allRead = true;
    const auto toNumber = [&allRead](const QString& s) {
        bool read = false;
        const double value = s.toDouble(&read);
        allRead = allRead && read;
        return value;
    };
    const auto toInt = [&allRead](const QString& s) {
        bool read = false;
        const int value = s.toInt(&read);
        allRead = allRead && read;
        return value;
    };

    // A missing key gives an empty string, which fails to read and clears allRead, so the check
    // below rejects the text.
    const int paperId = toInt(values.value(QStringLiteral("paper")));
    const QStringList points = values.value(QStringLiteral("paperPoints")).split(QLatin1Char('x'));
    const QString orientation = values.value(QStringLiteral("orientation"));
    const int units = toInt(values.value(QStringLiteral("marginUnits")));
    const QStringList m = values.value(QStringLiteral("margins")).split(QLatin1Char(','));
    // The part counts are checked before any part is indexed; units must lie within QPageLayout's
    // range from Millimeter to Cicero.
    if (!allRead || paperId < 0 || paperId > QPageSize::LastPageSize || points.size() != 2 || m.size() != 4 ||
        units < QPageLayout::Millimeter || units > QPageLayout::Cicero ||
        (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape")))
        return false;
    // These reads can still fail after the first check, so allRead is tested again below.
    const QSizeF paperPoints(toNumber(points[0]), toNumber(points[1]));
    const QMarginsF margins(toNumber(m[0]), toNumber(m[1]), toNumber(m[2]), toNumber(m[3]));
    // Only custom paper uses paperPoints; for a named id the stored size is read for the check
    // above but not used.
    const QPageSize size = paperId == QPageSize::Custom ? QPageSize(paperPoints, QPageSize::Point)
                                                        : QPageSize(static_cast<QPageSize::PageSizeId>(paperId));
    if (!allRead || !size.isValid()) return false;

    // A missing or unchanged printer name keeps the printer it has.
    choosePrinter(printer, values.value(QStringLiteral("printer")));
    printer.setPageLayout(
        QPageLayout(size, orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                    margins, static_cast<QPageLayout::Unit>(units)));
    return true;
}

PrintSetupKeeper::PrintSetupKeeper() = default;
PrintSetupKeeper::~PrintSetupKeeper() = default;

// Keeps the setup twice: as text for the page setup dialog, and as a printer for the print dialog,
// which then needs only the printer name and layout.
void PrintSetupKeeper::keep(const QPrinter& confirmed) {
    printSettings_ = printSetupText(confirmed);
    printSetup_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    choosePrinter(*printSetup_, confirmed.printerName());
    printSetup_->setPageLayout(confirmed.pageLayout());
}

void PrintSetupKeeper::clear() {
    printSettings_.clear();
    printSetup_.reset();
}

// With nothing kept, the printer keeps Qt's defaults; a text that fails to load is ignored and
// leaves them as they were.
void PrintSetupKeeper::loadSettingsInto(QPrinter& printer) const {
    if (!printSettings_.isEmpty()) loadPrintSetupText(printer, printSettings_);
}

// Copies only the printer name and the page layout from the kept printer.
void PrintSetupKeeper::applySetupTo(QPrinter& printer) const {
    if (!printSetup_) return;
    choosePrinter(printer, printSetup_->printerName());
    printer.setPageLayout(printSetup_->pageLayout());
}

// Built on the first call and kept until the process ends, so the setup lasts for the whole run.
PrintSetupKeeper& keptPrintSetup() {
    static PrintSetupKeeper keeper;
    return keeper;
}

}  // namespace zv::print::qt
