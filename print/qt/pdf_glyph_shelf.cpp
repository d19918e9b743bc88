// Laying out the record form's texts with Qt and keeping each face's glyph
// outlines for the PDF writer.
#include "print/qt/pdf_glyph_shelf.hpp"

#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QTextLayout>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "print/qt/form_painter.hpp"

namespace zv::print::qt {

namespace {

// The record form's PDF is drawn at 1200 dots per inch; laying the text out
// for a device of that resolution picks the same font sizes (whole pixels)
// and the same glyph positions.
constexpr double kDotsPerInch = 1200;
constexpr double kPointsPerDot = 72 / kDotsPerInch;

const QImage& pdfResolution() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Points in whole thousandths of the em: at the form's largest size, 12
// points, that is a hundredth of a point.
std::string glyphDrawing(const QPainterPath& path, double advance) {
    std::string out;
    appendPdfNumber(out, advance, 1);
    out += " 0 d0\n";
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        auto point = [&out](const QPainterPath::Element& at) {
            appendPdfNumber(out, at.x, 0);
            out += ' ';
            appendPdfNumber(out, -at.y, 0);
            out += ' ';
        };
        point(e);
        if (e.type == QPainterPath::MoveToElement) {
            out += "m\n";
        } else if (e.type == QPainterPath::LineToElement) {
            out += "l\n";
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < count) {
            point(path.elementAt(++i));
            point(path.elementAt(++i));
            out += "c\n";
        }
    }
    if (count > 0) out += "f\n";
    return out;
}

}  // namespace

void appendPdfNumber(std::string& out, double value, int decimals) {
    long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    long scaled = std::lround(value * static_cast<double>(scale));
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, scaled / scale);
    out.append(digits, whole.ptr);
    long rest = scaled % scale;
    if (rest == 0) return;
    int shown = decimals;
    while (rest % 10 == 0) {
        rest /= 10;
        --shown;
    }
    const auto fraction = std::to_chars(digits, digits + sizeof digits, rest);
    out += '.';
    out.append(static_cast<std::size_t>(shown - (fraction.ptr - digits)), '0');
    out.append(digits, fraction.ptr);
}

GlyphShelf& GlyphShelf::shared() {
    static GlyphShelf& shelf = *new GlyphShelf;
    return shelf;
}

const std::vector<PlacedGlyph>& GlyphShelf::layOut(const std::string& text, TextStyle style) {
    auto& kept = laidOut_[style];
    if (const auto found = kept.find(text); found != kept.end()) return found->second;
    // The form's own labels and the common values come back in every file;
    // names mostly do not, so the memory stays bounded.
    if (kept.size() >= 4096) kept.clear();
    return kept.emplace(text, shape(text, style)).first->second;
}

std::vector<PlacedGlyph> GlyphShelf::shape(const std::string& text, TextStyle style) {
    const QString string = QString::fromStdString(text);
    // One font a style, resolved for the device once: a layout given it
    // shares its faces instead of looking them up again.
    auto kept = fonts_.find(style);
    if (kept == fonts_.end()) kept = fonts_.emplace(style, QFont(formFont(style), &pdfResolution())).first;
    QTextLayout layout(string, kept->second, &pdfResolution());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // QPainter::drawText puts a whole text on one line; a layout breaks it
    // at a line break, so the lines after the first are put on after it.
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(1e6);
    layout.endLayout();

    // Which characters each glyph stands for, for the PDF's text: a glyph
    // is the next character's own, or else (a ligature) stands for the
    // characters up to the one the following glyph is. Line breaks have no
    // glyph.
    const std::u32string chars = string.toStdU32String();
    auto isBreak = [](char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; };
    std::size_t next = 0;
    double lineStart = 0;
    std::vector<PlacedGlyph> placed;
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        const double baseline = line.y() + line.ascent();
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const int face = faceOf(font);
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            auto glyphOf = [&font](char32_t c) {
                const QList<quint32> one = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
                return one.isEmpty() ? 0u : one.front();
            };
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                PlacedGlyph glyph;
                glyph.face = face;
                glyph.glyph = glyphs[i];
                glyph.x = (positions[i].x() - line.x() + lineStart) * kPointsPerDot;
                glyph.y = (positions[i].y() - baseline) * kPointsPerDot;
                glyph.size = font.pixelSize() * kPointsPerDot;
                while (next < chars.size() && isBreak(chars[next])) ++next;
                if (next < chars.size()) {
                    std::size_t end = next + 1;
                    if (glyphOf(chars[next]) != glyphs[i] && i + 1 < glyphs.size())
                        while (end < chars.size() && glyphOf(chars[end]) != glyphs[i + 1]) ++end;
                    glyph.text = chars.substr(next, end - next);
                    next = end;
                }
                placed.push_back(std::move(glyph));
            }
        }
        lineStart += line.naturalTextWidth();
    }
    return placed;
}

int GlyphShelf::faceOf(const QRawFont& font) {
    for (const auto& [engine, face] : engines_)
        if (engine == font) return face;
    // The weight and slant asked for are part of the name: a face that has
    // no italic of its own is slanted by Qt, and must not share the upright
    // face's glyphs.
    const QString name = font.familyName() + QLatin1Char('/') + font.styleName() + QLatin1Char('/') +
                         QString::number(font.weight()) + QLatin1Char('/') +
                         QString::number(static_cast<int>(font.style()));
    int face = 0;
    while (face < static_cast<int>(faces_.size()) && faces_[face].name != name) ++face;
    if (face == static_cast<int>(faces_.size())) {
        QRawFont large = font;
        large.setPixelSize(1000);
        QString pdfName = font.familyName() + QLatin1Char('-') + font.styleName();
        faces_.push_back({name, pdfName.remove(QLatin1Char(' ')).toStdString(), large, {}});
    }
    engines_.emplace_back(font, face);
    return face;
}

const GlyphOutline& GlyphShelf::outline(int face, std::uint32_t glyph) {
    Face& f = faces_.at(static_cast<std::size_t>(face));
    if (const auto found = f.glyphs.find(glyph); found != f.glyphs.end()) return found->second;
    const QPainterPath path = f.font.pathForGlyph(glyph);
    const QList<QPointF> advances = f.font.advancesForGlyphIndexes(QList<quint32>{glyph});
    GlyphOutline outline;
    // Rounded as the drawing writes it, so the PDF's widths and its text
    // placement agree to the last digit.
    outline.advance = advances.isEmpty() ? 0 : std::lround(advances.front().x() * 10) / 10.0;
    const QRectF bounds = path.boundingRect();
    outline.box = QRectF(bounds.left(), -bounds.bottom(), bounds.width(), bounds.height());
    const std::string drawing = glyphDrawing(path, outline.advance);
    // qCompress puts the length in front of zlib's stream; FlateDecode wants
    // the stream alone.
    const QByteArray packed =
        qCompress(QByteArray::fromRawData(drawing.data(), static_cast<qsizetype>(drawing.size())), 9);
    outline.drawing.assign(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4));
    return f.glyphs.emplace(glyph, std::move(outline)).first->second;
}

std::string GlyphShelf::faceName(int face) const { return faces_.at(static_cast<std::size_t>(face)).pdfName; }

double GlyphShelf::ascent(int face) const { return faces_.at(static_cast<std::size_t>(face)).font.ascent(); }

double GlyphShelf::descent(int face) const { return faces_.at(static_cast<std::size_t>(face)).font.descent(); }

}  // namespace zv::print::qt
