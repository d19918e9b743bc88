// The record form painted for real: into a PDF file (read back with
// poppler's pdftotext -bbox), through a printer set up by the kept page
// setup, and onto an image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "charfile/file_dates.hpp"
#include "ui/start_folder.hpp"
#include "print/qt/form_painter.hpp"
#include "print/qt/print_actions.hpp"
#include "print/qt/print_setup.hpp"
#include "print/qt/record_form_output.hpp"
#include "print/record_form_layout.hpp"
#include "store/character_store.hpp"
#include "core/ports.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"
#include "tests/support/core_fixture.hpp"

using zv::HeaderField;
using zv::print::DrawOp;
using zv::print::TextStyle;
namespace key = zv::store::key;

namespace {

// One word from pdftotext -bbox with its box in points. The y values grow downward, like the
// layout's, so they can be compared with an op's baseline directly.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Gives an empty string when the program fails to start, runs past 30 seconds or exits with a
// non-zero code. A missing poppler tool therefore shows up as failed checks, not a crash.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Matches each <word> element of the -bbox output and turns the XML entities back into characters.
// That way a text such as "Travellers' Aid" compares equal to the op's own text.
std::vector<Word> wordsOf(const QString& pdf) {
    const QString html = run("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        QString text = m.captured(5);
        text.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&apos;", "'");
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

// The extracted word that starts `op`'s text where the op puts it, shifted
// by the printable area's offset: its left end within a point, its baseline
// between its top and bottom. Where a substitute font wider than Helvetica
// makes a label touch the next one, pdftotext joins them ("Grad?9."); then
// the word only has to end with the text and span its left end.
const Word* wordAt(const std::vector<Word>& words, const DrawOp& op, QPointF offset) {
    // pdftotext splits at spaces, so only the op's first word is looked for; "Low Passage" is
    // found by its word "Low".
    const QString first = QString::fromStdString(op.text).section(' ', 0, 0);
    // The offset moves layout coordinates to page coordinates. The printer test passes (36, 18),
    // its left and top margins.
    const double x = op.x + offset.x(), baseline = op.y + offset.y();
    for (const Word& w : words) {
        // The baseline must lie strictly inside the word's box, and the box may reach at most 0.4
        // × the point size below it. For 12-point text that is 4.8 points, which keeps a word from
        // the next line down from matching.
        const bool onBaseline =
            w.yMin < baseline && baseline < w.yMax && w.yMax - baseline < zv::print::pointSize(op.style) * 0.4;
        const bool starts = w.text == first && std::abs(w.xMin - x) <= 1.0;
        const bool joined = w.text.endsWith(first) && w.text != first && w.xMin < x && x < w.xMax;
        // The first word that fits is returned; nullptr means no word in the PDF matches this op.
        if (onBaseline && (starts || joined)) return &w;
    }
    return nullptr;
}

// Rebuilds the layout from the same session with the same date, "1/2/26", that was set in SetUp.
// Every text op must then have its word in the PDF. Lines and other non-text ops are skipped.
void expectTextsWhereTheLayoutPutsThem(zv::store::Session& session, const QString& pdf, QPointF offset) {
    const std::vector<Word> words = wordsOf(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext found no text in " << pdf.toStdString();
    const std::vector<DrawOp> ops = zv::print::layoutRecordForm(zv::print::collectFormData(session, "1/2/26"));
    int texts = 0;
    for (const DrawOp& op : ops) {
        if (op.kind != DrawOp::Kind::Text) continue;
        ++texts;
        EXPECT_NE(wordAt(words, op, offset), nullptr) << op;
    }
    // More than 40 texts guards against a layout that draws so little that the loop proves
    // nothing.
    EXPECT_GT(texts, 40);
}

// -1 when pdfinfo gives no output or no "Pages:" line. No test expects -1, so that case fails.
int pageCount(const QString& pdf) {
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    const auto m = pages.match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class PrintRecordForm : public zv::test::CoreFixture {
protected:
    // Clears the kept page setup so that a setup confirmed in an earlier test cannot change this
    // test's printer. It then fixes the creation date and fills a full character.
    void SetUp() override {
        CoreFixture::SetUp();
        zv::print::qt::keptPrintSetup().clear();
        FileModule::Dates(session).creation = "1/2/26";  // the date box stays predictable
        header().setText(HeaderField::Name, "Ila Venn");
        header().setText(HeaderField::Nobility, "Baroness");
        const std::pair<HeaderField, const char*> digits[] = {{HeaderField::Str, "7"}, {HeaderField::Dex, "A"},
                                                              {HeaderField::End, "8"}, {HeaderField::Int, "B"},
                                                              {HeaderField::Edu, "9"}, {HeaderField::Soc, "C"}};
        for (const auto& [field, digit] : digits) header().setText(field, digit);
        header().setText(HeaderField::Age, "38");
        header().setHomeTechLevel(12);
        header().setText(HeaderField::Rank, "Senior Surveyor");
        header().setText(HeaderField::Office, "Exploration");
        header().setText(HeaderField::Term, "5");
        Module1::SaveBool(session, key::kCollege, true);
        Module1::SaveBool(session, key::kHonors, true);
        Module1::SaveInt(session, key::kCash, 25000);
        // Pilot and Navigation are added twice, and Low Passage is also a benefit twice. The form
        // is drawn from this data as it stands.
        for (const char* skill :
             {"Pilot", "Navigation", "Vacc Suit", "Pilot", "Gun Combat", "Survival", "Medic", "Electronics",
              "Mechanical", "Computer", "Jack-o-T", "Streetwise", "Admin", "Navigation"})
            Module1::AddSkill(session, skill);
        for (const char* sa : {"Survey School", "Command College", "Pilot Training"}) Module1::AddSA(session, sa);
        for (const char* benefit : {"Low Passage", "Blade", "Low Passage", "Zelvar Ship", "Travellers' Aid"})
            Module1::AddBenefit(session, benefit);
    }
    // Cleared again so the next test also starts with no kept setup.
    void TearDown() override {
        zv::print::qt::keptPrintSetup().clear();
        CoreFixture::TearDown();
    }
};

}  // namespace

// The direct PDF is compared with the layout at offset zero: its texts are expected exactly where
// the layout puts them.
TEST_F(PrintRecordForm, PdfHasOnePageWithEveryTextWhereTheLayoutPutsIt) {
    const QString pdf = QString::fromStdString((folder / "form.pdf").string());
    ASSERT_TRUE(zv::print::qt::renderRecordFormToPdf(session, pdf).ok());
    EXPECT_EQ(pageCount(pdf), 1);
    expectTextsWhereTheLayoutPutsThem(session, pdf, {0, 0});

    // Our own notice must stay inside the frame's width, whatever font stands
    // in for Helvetica.
    for (const Word& w : wordsOf(pdf))
        if (w.yMin > 545) {
            // Below y = 545 on the page, no word may reach x = 413.
            EXPECT_LT(w.xMax, 413) << w.text.toStdString();
        }
}

TEST_F(PrintRecordForm, UnwritablePdfIsReportedNotPrinted) {
    // A folder where the file should go: refused even for root, by name, and
    // nothing is left beside it.
    const std::filesystem::path target = folder / "form.pdf";
    // A folder sits where the PDF should be written.
    std::filesystem::create_directory(target);
    const auto result = zv::print::qt::renderRecordFormToPdf(session, QString::fromStdString(target.string()));
    EXPECT_FALSE(result.ok());
    // The error names the target in double quotes and gives the reason.
    EXPECT_NE(result.error().find("\"" + target.string() + "\""), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("it is a folder"), std::string::npos) << result.error();
    EXPECT_TRUE(std::filesystem::is_empty(target));
    // rfind with position 0 only finds the prefix at the very start of a name, so any entry whose
    // name begins with ".zelvars-save-" fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".zelvars-save-", 0), std::string::npos)
            << "temporary file left: " << entry.path();
}

// The print dialog's "print to file" ends here: a printer given the kept page
// setup, writing a PDF. The form sits in the printable area, inside the margins.
TEST_F(PrintRecordForm, PrinterUsesTheKeptPageSetup) {
    // A confirmed setup of US Letter in landscape, with 36-point left and right margins and
    // 18-point top and bottom margins, is kept as if the page setup dialog had been accepted.
    QPrinter confirmed(QPrinter::HighResolution);
    confirmed.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 18, 36, 18),
                                        QPageLayout::Point));
    zv::print::qt::keptPrintSetup().keep(confirmed);

    QPrinter printer(QPrinter::HighResolution);
    // A fresh printer receives only what the kept setup carries.
    zv::print::qt::keptPrintSetup().applySetupTo(printer);
    const QString pdf = QString::fromStdString((folder / "printed.pdf").string());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(zv::print::qt::printRecordFormOn(session, printer));

    EXPECT_EQ(pageCount(pdf), 1);
    // 792 × 612 points is Letter turned to landscape, so both the paper and the orientation came
    // through.
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression(R"(Page size:\s+792 x 612 pts)")));
    // The form starts at the printable area's corner, so each text lies 36 points right of and 18
    // points below its layout position.
    expectTextsWhereTheLayoutPutsThem(session, pdf, {36, 18});
}

TEST(PrintSetupText, RoundTripsPaperOrientationAndMargins) {
    // One standard size with millimetre margins, and one custom named size in points with inch
    // margins. Both the paper and the units must survive the round trip.
    const QPageLayout layouts[] = {
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 12.5, 14, 16),
                    QPageLayout::Millimeter),
        QPageLayout(QPageSize(QSizeF(400, 500), QPageSize::Point, "Card"), QPageLayout::Portrait,
                    QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch),
    };
    for (const QPageLayout& layout : layouts) {
        QPrinter from(QPrinter::HighResolution);
        from.setPageLayout(layout);
        QPrinter to(QPrinter::HighResolution);
        ASSERT_TRUE(zv::print::qt::loadPrintSetupText(to, zv::print::qt::printSetupText(from)));
        // Equivalence compares the paper size itself, so a custom size counts as matching when its
        // dimensions match.
        EXPECT_TRUE(to.pageLayout().pageSize().isEquivalentTo(layout.pageSize()));
        EXPECT_EQ(to.pageLayout().orientation(), layout.orientation());
        EXPECT_EQ(to.pageLayout().units(), layout.units());
        EXPECT_EQ(to.pageLayout().margins(), layout.margins());
    }
}

TEST(PrintSetupText, UnreadableTextChangesNothing) {
    // This text loads, so each bad variant below differs from a loadable text only in the part it
    // changes.
    const QString good = "paper=5\npaperPoints=1x1\norientation=portrait\nmarginUnits=0\nmargins=1,2,3,4";
    QPrinter check(QPrinter::HighResolution);
    ASSERT_TRUE(zv::print::qt::loadPrintSetupText(check, good));
    // Empty text, a paper that is not a number, an unknown orientation, a size that cannot be
    // read, and three margins where four are given. Each must return false and leave the printer's
    // layout as it was.
    for (const QString& text :
         {QString(), QString("paper=abc"), QString(good).replace("portrait", "sideways"),
          QString(good).replace("paperPoints=1x1", "paperPoints=axb"), QString(good).replace("1,2,3,4", "1,2,3")}) {
        QPrinter printer(QPrinter::HighResolution);
        const QPageLayout before = printer.pageLayout();
        EXPECT_FALSE(zv::print::qt::loadPrintSetupText(printer, text)) << text.toStdString();
        EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
    }
}

// An empty keeper has no settings text and no setup, and applying it either way leaves a printer's
// defaults untouched.
TEST(PrintSetupKeeper, StartsEmptyAndKeepsBothFormsOfAConfirmedSetup) {
    zv::print::qt::PrintSetupKeeper keeper;
    EXPECT_TRUE(keeper.printSettings().isEmpty());
    EXPECT_EQ(keeper.printSetup(), nullptr);
    QPrinter untouched(QPrinter::HighResolution);
    const QPageLayout defaults = untouched.pageLayout();
    keeper.applySetupTo(untouched);
    keeper.loadSettingsInto(untouched);
    EXPECT_TRUE(untouched.pageLayout().isEquivalentTo(defaults));

    QPrinter confirmed(QPrinter::HighResolution);
    confirmed.setPageLayout(QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Landscape, QMarginsF(5, 6, 7, 8)));
    // After keep(), both forms are present. The text equals printSetupText of the confirmed
    // printer, and applying either form reproduces its page layout.
    keeper.keep(confirmed);
    ASSERT_NE(keeper.printSetup(), nullptr);
    EXPECT_EQ(keeper.printSettings(), zv::print::qt::printSetupText(confirmed));
    QPrinter forDialog(QPrinter::HighResolution), forPageSetup(QPrinter::HighResolution);
    keeper.applySetupTo(forDialog);
    keeper.loadSettingsInto(forPageSetup);
    EXPECT_TRUE(forDialog.pageLayout().isEquivalentTo(confirmed.pageLayout()));
    EXPECT_TRUE(forPageSetup.pageLayout().isEquivalentTo(confirmed.pageLayout()));
}

// Black on white, the frame's outer edge where the layout puts it. Set
// ZELVARS_FORM_PNG to a path to keep the picture: docs/record-form.png is it.
TEST_F(PrintRecordForm, PaintsBlackOnWhiteAtTheDeviceResolution) {
    // 144 dpi is 2 pixels per point at 72 points per inch. The image of 946 × 1200 pixels is thus
    // 473 × 600 points, and its metres-per-dot setting is about 5669 dots per metre.
    constexpr int dpi = 144;  // 2 pixels per point
    QImage image(2 * 473, 2 * 600, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // Filling with red shows any pixel the painter leaves untouched: such a pixel fails the grey
    // check below.
    image.fill(Qt::red);
    ASSERT_TRUE(zv::print::qt::paintRecordForm(image, zv::print::collectFormData(session, "1/2/26")));
    if (const char* keep = std::getenv("ZELVARS_FORM_PNG")) image.save(keep);

    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Every pixel must be grey, with red, green and blue equal; any colour or leftover red
            // fails.
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
        }
    // Point (59, 100) becomes pixel (118, 200) and must be white. Pixels at 60.5 and 63.5 points
    // must be black, being inside the 4-point pen that starts at x = 60. At 65 points the pixel is
    // white again.
    EXPECT_EQ(image.pixel(2 * 59, 2 * 100), qRgb(255, 255, 255));  // just outside the frame
    EXPECT_EQ(image.pixel(2 * 60 + 1, 2 * 100), qRgb(0, 0, 0));    // its 4-point pen, inside
    EXPECT_EQ(image.pixel(2 * 63 + 1, 2 * 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2 * 65, 2 * 100), qRgb(255, 255, 255));
}

namespace {

// Answers the next modal dialog as the user would, once it shows; gives up
// after a second so that a dialog that never came cannot catch a later one.
void answerNextDialog(bool accept, int triesLeft = 100) {
    // Each try waits 10 ms. When no modal dialog is up yet, it schedules the next try with one
    // fewer left, up to 100 tries.
    QTimer::singleShot(10, [accept, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog)
            accept ? dialog->accept() : dialog->reject();
        else if (triesLeft > 0)
            answerNextDialog(accept, triesLeft - 1);
    });
}

}  // namespace

// Rejecting Page Setup keeps nothing. Accepting it keeps both the setup and its text. The test
// clears the kept setup before and after, since it has no fixture to do so.
TEST(PrintDialogs, PageSetupKeepsOnlyAConfirmedSetup) {
    zv::print::qt::keptPrintSetup().clear();
    answerNextDialog(false);
    zv::print::qt::pageSetup();
    EXPECT_EQ(zv::print::qt::keptPrintSetup().printSetup(), nullptr);
    EXPECT_TRUE(zv::print::qt::keptPrintSetup().printSettings().isEmpty());

    answerNextDialog(true);
    zv::print::qt::pageSetup();
    EXPECT_NE(zv::print::qt::keptPrintSetup().printSetup(), nullptr);
    EXPECT_FALSE(zv::print::qt::keptPrintSetup().printSettings().isEmpty());
    zv::print::qt::keptPrintSetup().clear();
}

// Page Setup opens over the main window, not in the middle of the screen
// wherever the window stands.
TEST(PrintDialogs, PageSetupOpensOverTheMainWindow) {
    // The window is placed off the screen's centre, so a dialog centred on the screen would not
    // match its centre.
    zv::print::qt::keptPrintSetup().clear();
    QWidget mainWindow;
    mainWindow.setGeometry(40, 30, 600, 539);
    mainWindow.show();
    QWidget* parent = nullptr;
    QPoint centre;
    // Looks until the dialog shows, for a second at most.
    QTimer look;
    int triesLeft = 100;
    // Every 10 ms the timer checks for a modal dialog. Once it finds one, it records the dialog's
    // parent and frame centre and rejects it. It stops when a parent is found or after 100 ticks.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            parent = dialog->parentWidget();
            centre = dialog->frameGeometry().center();
            dialog->reject();
        }
        if (parent || --triesLeft == 0) look.stop();
    });
    look.start(10);
    zv::print::qt::pageSetup(&mainWindow);
    EXPECT_EQ(parent, &mainWindow);
    // The dialog's centre must lie within 2 pixels, in Manhattan distance, of the main window's
    // centre.
    EXPECT_LE((centre - mainWindow.frameGeometry().center()).manhattanLength(), 2);
}

// A character of the dialog tests' own, in a plain store.
std::unique_ptr<zv::store::Session> dialogSession() {
    // A session over the test resource staticdata.rsd in a plain store. The caller owns it through
    // the unique_ptr.
    return std::make_unique<zv::store::Session>(std::make_unique<zv::store::PlainStore>(),
                                                ZELVARS_TEST_RESOURCES "/staticdata.rsd");
}

TEST(PrintDialogs, CancelledPrintDialogIsWindowModalAndPrintsNothing) {
    const auto session = dialogSession();
    QWidget window;
    window.show();
    bool windowModal = false;
    // Queued before printRecordForm, this fires inside the print dialog's modal loop, before
    // answerNextDialog rejects it 10 ms later. It records whether the dialog is window-modal and
    // parented to `window`.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        windowModal = dialog && dialog->windowModality() == Qt::WindowModal && dialog->parentWidget() == &window;
    });
    answerNextDialog(false);
    // The rejected dialog ends the call.
    zv::print::qt::printRecordForm(*session, &window);
    EXPECT_TRUE(windowModal);
}

// The PDF the print dialog offers, and the job's name, are the character's,
// in the folder the user last worked in.
TEST(PrintDialogs, PdfFileAndJobAreNamedAfterTheCharacterInTheFolderLastUsed) {
    QTemporaryDir folder;
    // Remembering a file inside the temporary folder makes that folder the one offered for the
    // PDF.
    zv::ui::rememberFolderOf(QDir(folder.path()).filePath("last.vcr3"));
    const auto session = dialogSession();
    QWidget window;
    window.show();
    zv::HeaderPort* header = session->ports().header;
    // The second name contains periods, and the offered file is still that name with ".pdf" added.
    for (const char* name : {"Ilsa Varn", "J.R. Doe"}) {
        SCOPED_TRACE(name);
        header->setText(zv::HeaderField::Name, name);
        QString offered, job;
        answerNextDialog(false);
        // Reads the offered file name and the job name at 0 ms. That is before answerNextDialog,
        // scheduled at 10 ms, rejects the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // The field stays empty if the dialog has no line edit with this name, and the
            // comparison below then fails.
            if (auto* field = dialog->findChild<QLineEdit*>("filename")) offered = field->text();
            job = dialog->printer()->docName();
        });
        zv::print::qt::printRecordForm(*session, &window);
        EXPECT_EQ(offered, QDir(folder.path()).filePath(QString(name) + ".pdf"));
        EXPECT_EQ(job, name);
    }
    // Clears the user-scope settings stored under Zelvars, so the remembered folder does not reach
    // later tests.
    QSettings(QSettings::UserScope, "Zelvars", "Zelvars").clear();
}
