// The record form's PDF as the batch writes it, read back with poppler: its
// text comes back as drawn, whatever the characters, and its page looks as
// the same form painted through Qt's own PDF writer looks.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "print/form_data.hpp"
#include "print/qt/form_painter.hpp"
#include "print/qt/form_pdf_writer.hpp"
#include "print/record_form_layout.hpp"

using zv::print::DrawOp;
using zv::print::TextStyle;

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

QString written(const QTemporaryDir& folder, const QString& name, const std::string& bytes) {
    const QString path = folder.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// The page in grey at 100 dpi.
QImage picture(const QString& pdf, const QString& stem) {
    run("pdftoppm", {"-r", "100", "-gray", "-singlefile", pdf, stem});
    return QImage(stem + ".pgm");
}

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 96; }

long inkOf(const QImage& image) {
    long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += dark(image, x, y);
    return ink;
}

// The dark pixels of `image` with not even a grey pixel next to them in
// `other`: edges smoothed another way are not counted, a letter or a line
// out of place by a pixel or more is.
long strayInk(const QImage& image, const QImage& other) {
    long stray = 0;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            if (!dark(image, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = qGray(other.pixel(x + dx, y + dy)) < 160;
            stray += !near;
        }
    return stray;
}

}  // namespace

// Each line is one text drawn alone on its baseline: ligatures (fi, ffi),
// accents and typographic marks, a script the form's font lacks (drawn in a
// substitute face), and more different letters than one PDF font can code.
TEST(FormPdfWriter, EveryTextComesBackAsItWasDrawn) {
    QString many;
    for (char16_t c = 0x100; c < 0x180; ++c) many += QChar(c);
    for (char16_t c = 0x410; c < 0x450; ++c) many += QChar(c);
    for (char16_t c = 0xC0; c < 0x100; ++c) many += QChar(c);
    const QString lines[] = {
        "Ila Venn, Baroness",
        "Office: five fine affluent offices",
        QString::fromUtf8("Zoë Ødegård – “Navigation” 1,500 Cr"),
        QString::fromUtf8("Արամ and Ελένη"),
        QString::fromUtf8("Missing everywhere: \uE000 \uE001"),
        many,
    };
    std::vector<DrawOp> ops;
    double y = 40;
    for (const QString& line : lines) {
        // Long lines are drawn in the small style and split, to stay on the page.
        for (qsizetype at = 0; at < line.size(); at += 60) {
            ops.push_back(DrawOp::textAt(20, y, line.mid(at, 60).toStdString(), TextStyle::Plain7));
            y += 14;
        }
    }
    ops.push_back(DrawOp::textAt(20, y + 20, "Gun Combat-2", TextStyle::Bold12));
    ops.push_back(DrawOp::textAt(20, y + 40, "Survey School", TextStyle::Italic11));
    ops.push_back(DrawOp::textAt(200, y + 60, "Low Passage", TextStyle::Italic9));

    QTemporaryDir folder;
    const std::string bytes = zv::print::qt::recordFormPdf(ops, {"Title", "Maker"});
    EXPECT_EQ(zv::print::qt::recordFormPdf(ops, {"Title", "Maker"}), bytes) << "the same page gives the same bytes";
    const QString pdf = written(folder, "texts.pdf", bytes);
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains("Pages:           1"));

    const QStringList read = QString::fromUtf8(run("pdftotext", {"-raw", pdf, "-"})).split('\n');
    for (const DrawOp& op : ops) EXPECT_TRUE(read.contains(QString::fromStdString(op.text))) << op;

    // A line break in a text is drawn as Qt's painter draws it, as nothing,
    // and what follows it stays on the same line.
    const std::string broken =
        zv::print::qt::recordFormPdf({DrawOp::textAt(20, 40, "Before\nAfter", TextStyle::Plain7)}, {});
    const QString brokenPdf = written(folder, "broken.pdf", broken);
    EXPECT_EQ(QString::fromUtf8(run("pdftotext", {"-raw", brokenPdf, "-"})).simplified(), "BeforeAfter");
    EXPECT_GT(run("pdffonts", {pdf}).count("Type 3"), 4) << "two fonts for the many letters of one face";
}

// The form with a full character painted both ways: the pictures may differ
// only in a few pixels along the edges of letters and lines.
TEST(FormPdfWriter, PageLooksAsQtPaintsIt) {
    zv::print::FormData data;
    data.date = "1/2/26";
    data.name = "Ila Venn";
    data.nobleTitle = "Baroness";
    data.upp = "7A8B9C";
    data.age = "38";
    data.homeTL = "12";
    data.rank = "Senior Surveyor";
    data.college = data.honors = "Yes";
    data.office = "Exploration";
    data.terms = "5";
    data.cash = "Cr25,000";
    data.assignments = {"Command College", "Pilot Training", "Survey School"};
    data.skills = {"Admin-1", "Computer-1",   "Electronics-1", "Gun Combat-1", "Jack-o-T-1", "Mechanical-1",
                   "Medic-1", "Navigation-2", "Pilot-2",       "Streetwise-1", "Survival-1", "Vacc Suit-1"};
    data.benefits = {"Blade", "Low Passage", "Low Passage", "Travellers' Aid", "Zelvar Ship"};
    const std::vector<DrawOp> ops = zv::print::layoutRecordForm(data);

    QTemporaryDir folder;
    const QString ours = written(folder, "ours.pdf", zv::print::qt::recordFormPdf(ops, {"Title", "Maker"}));
    const QString qts = folder.filePath("qt.pdf");
    {
        QPdfWriter writer(qts);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        ASSERT_TRUE(zv::print::qt::paintRecordForm(writer, data));
    }
    const QImage a = picture(ours, folder.filePath("ours")), b = picture(qts, folder.filePath("qt"));
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GT(inkOf(a), 5000) << "the form and its texts are drawn";
    EXPECT_LT(strayInk(a, b), inkOf(a) / 500) << "ink of ours where Qt's page has none";
    EXPECT_LT(strayInk(b, a), inkOf(b) / 500) << "ink of Qt's where ours has none";
}
