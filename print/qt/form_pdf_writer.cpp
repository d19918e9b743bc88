// Writing the record form's PDF from its draw operations.
#include "print/qt/form_pdf_writer.hpp"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "print/qt/pdf_glyph_shelf.hpp"

namespace zv::print::qt {

namespace {

// A4 in whole points, as Qt's page size gives it.
constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;

// One Type 3 font of the file: up to 255 glyphs of one face, coded 1, 2, ...
// in the order the page first uses them.
struct PdfFont {
    int face = 0;
    std::vector<std::uint32_t> glyphs;  // glyph of code i + 1
    std::vector<std::u32string> texts;  // and its characters
    std::unordered_map<std::uint32_t, int> codes;
};

class FontSet {
public:
    // The font and code that draw `glyph`, given them on first use.
    std::pair<int, int> codeFor(const PlacedGlyph& glyph) {
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            const PdfFont& font = fonts_[i];
            if (font.face != glyph.face) continue;
            const auto found = font.codes.find(glyph.glyph);
            if (found == font.codes.end()) continue;
            if (font.texts[static_cast<std::size_t>(found->second - 1)] == glyph.text)
                return {static_cast<int>(i), found->second};
            // One glyph standing for different characters (the box of a
            // letter no face has, say) gets a code for each, so that each
            // keeps its own text.
            for (std::size_t c = 0; c < font.glyphs.size(); ++c)
                if (font.glyphs[c] == glyph.glyph && font.texts[c] == glyph.text)
                    return {static_cast<int>(i), static_cast<int>(c + 1)};
        }
        std::size_t target = fonts_.size();
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].face == glyph.face && fonts_[i].glyphs.size() < 255) target = i;
        if (target == fonts_.size()) fonts_.push_back(PdfFont{glyph.face, {}, {}, {}});
        PdfFont& font = fonts_[target];
        font.glyphs.push_back(glyph.glyph);
        font.texts.push_back(glyph.text);
        const int code = static_cast<int>(font.glyphs.size());
        font.codes.emplace(glyph.glyph, code);
        return {static_cast<int>(target), code};
    }
    const std::vector<PdfFont>& fonts() const { return fonts_; }

private:
    std::vector<PdfFont> fonts_;
};

void appendHexByte(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 4) & 15];
    out += kDigits[value & 15];
}

void appendUtf16Hex(std::string& out, const std::u32string& text) {
    auto unit = [&out](unsigned u) {
        appendHexByte(out, u >> 8);
        appendHexByte(out, u & 255);
    };
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
}

// A text string of the document's information, in UTF-16 with its mark.
std::string infoString(const std::string& utf8) {
    std::string out = "<FEFF";
    appendUtf16Hex(out, QString::fromStdString(utf8).toStdU32String());
    return out + ">";
}

// The fastest level: the page's drawing is mostly numbers, and the better
// levels gain little on it for twice the time.
std::string deflated(const std::string& data) {
    const QByteArray packed = qCompress(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())), 1);
    // qCompress puts the length in front of zlib's stream.
    return std::string(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4));
}

std::string stream(const std::string& packed) {
    return "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
           "\nendstream";
}

// Left as it is where compressing would cost more time than its bytes are worth.
std::string plainStream(const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

void appendRect(std::string& page, const DrawOp& op) {
    // The outline lies inside the rectangle: its centre line is half a pen in.
    const double half = op.pen / 2;
    appendPdfNumber(page, op.pen, 3);
    page += " w ";
    appendPdfNumber(page, op.x + half, 3);
    page += ' ';
    appendPdfNumber(page, kPageHeight - (op.y + op.height - half), 3);
    page += ' ';
    appendPdfNumber(page, op.width - op.pen, 3);
    page += ' ';
    appendPdfNumber(page, op.height - op.pen, 3);
    page += " re S\n";
}

// One text: runs of glyphs in one font on one baseline, each glyph after the
// first moved from where the font's advance leaves it to where the layout
// put it (kerning), in thousandths of the size.
void appendText(std::string& page, const DrawOp& op, FontSet& fonts, GlyphShelf& shelf) {
    const std::vector<PlacedGlyph>& glyphs = shelf.layOut(op.text, op.style);
    if (glyphs.empty()) return;
    page += "BT\n";
    int font = -1;
    double size = 0, y = 0, expectedX = 0;
    bool inString = false;
    for (const PlacedGlyph& glyph : glyphs) {
        const auto [glyphFont, code] = fonts.codeFor(glyph);
        const double advance = shelf.outline(glyph.face, glyph.glyph).advance;
        if (glyphFont != font || glyph.size != size || glyph.y != y) {
            if (font >= 0) page += inString ? "> ] TJ\n" : "] TJ\n";
            if (glyphFont != font || glyph.size != size) {
                page += "/F" + std::to_string(glyphFont + 1) + ' ';
                appendPdfNumber(page, glyph.size, 3);
                page += " Tf\n";
            }
            font = glyphFont;
            size = glyph.size;
            y = glyph.y;
            page += "1 0 0 1 ";
            appendPdfNumber(page, op.x + glyph.x, 3);
            page += ' ';
            appendPdfNumber(page, kPageHeight - (op.y + glyph.y), 3);
            page += " Tm [<";
            inString = true;
        } else {
            const double shift = (expectedX - glyph.x) * 1000 / size;
            if (std::abs(shift) >= 0.005) {
                if (inString) page += "> ";
                appendPdfNumber(page, shift, 2);
                page += " <";
                inString = true;
            }
        }
        appendHexByte(page, static_cast<unsigned>(code));
        expectedX = glyph.x + advance * size / 1000;
    }
    page += "> ] TJ\nET\n";
}

std::string toUnicodeMap(const PdfFont& font) {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    std::vector<int> mapped;
    for (std::size_t i = 0; i < font.texts.size(); ++i)
        if (!font.texts[i].empty()) mapped.push_back(static_cast<int>(i));
    // At most 100 entries a block.
    for (std::size_t start = 0; start < mapped.size(); start += 100) {
        const std::size_t end = std::min(mapped.size(), start + 100);
        map += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t k = start; k < end; ++k) {
            const int i = mapped[k];
            map += '<';
            appendHexByte(map, static_cast<unsigned>(i + 1));
            map += "> <";
            appendUtf16Hex(map, font.texts[static_cast<std::size_t>(i)]);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

class Document {
public:
    // Numbers are handed out before the objects are written, so that objects
    // can name each other in any order.
    int reserve() {
        bodies_.emplace_back();
        return static_cast<int>(bodies_.size());
    }
    void set(int object, std::string body) { bodies_[static_cast<std::size_t>(object - 1)].text = std::move(body); }
    // A compressed stream whose bytes outlive the document (a glyph kept
    // on the shelf): referred to, not copied, until the file is put together.
    void setKeptStream(int object, std::string_view packed) {
        Body& body = bodies_[static_cast<std::size_t>(object - 1)];
        body.text = "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n";
        body.kept = packed;
    }

    std::string bytes(int root, int info) const {
        std::size_t size = 64 + 20 * bodies_.size() + 128;
        for (const Body& body : bodies_) size += body.text.size() + body.kept.size() + 40;
        std::string out;
        out.reserve(size);
        out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<std::size_t> offsets;
        offsets.reserve(bodies_.size());
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1);
            out += " 0 obj\n";
            out += bodies_[i].text;
            if (!bodies_[i].kept.empty()) {
                out += bodies_[i].kept;
                out += "\nendstream";
            }
            out += "\nendobj\n";
        }
        const std::size_t xref = out.size();
        out += "xref\n0 " + std::to_string(bodies_.size() + 1) + "\n0000000000 65535 f \n";
        char line[24];
        for (const std::size_t offset : offsets) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            out += line;
        }
        out += "trailer\n<< /Size " + std::to_string(bodies_.size() + 1) + " /Root " + std::to_string(root) +
               " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return out;
    }

private:
    struct Body {
        std::string text;
        std::string_view kept;
    };
    std::vector<Body> bodies_;
};

// poppler's text extraction guesses the scale of a Type 3 font's glyphs
// from the width of its first glyph, or of one with a one-letter name, taken
// as half the size. Each font starts with such a glyph at code 0, half an em
// wide, drawing nothing and never drawn, so that words are boxed as tall as
// their text is (and the lines of the page are told apart).
constexpr const char* kSizeHint = "/a";
constexpr double kSizeHintWidth = 500;

std::string fontObject(const PdfFont& font, int sizeHint, GlyphShelf& shelf, Document& document) {
    std::string procs = std::string(kSizeHint) + ' ' + std::to_string(sizeHint) + " 0 R ";
    std::string names = kSizeHint, widths;
    appendPdfNumber(widths, kSizeHintWidth, 1);
    widths += ' ';
    QRectF box;
    for (std::size_t code = 0; code < font.glyphs.size(); ++code) {
        const std::uint32_t glyph = font.glyphs[code];
        const GlyphOutline& outline = shelf.outline(font.face, glyph);
        const std::string name = "/g" + std::to_string(glyph);
        names += name;
        // A glyph under several codes is drawn by one procedure.
        if (font.codes.at(glyph) == static_cast<int>(code + 1)) {
            const int proc = document.reserve();
            document.setKeptStream(proc, outline.drawing);
            procs += name + ' ' + std::to_string(proc) + " 0 R ";
        }
        appendPdfNumber(widths, outline.advance, 1);
        widths += ' ';
        if (!outline.box.isEmpty()) box = box.isEmpty() ? outline.box : box.united(outline.box);
    }
    const int toUnicode = document.reserve();
    document.set(toUnicode, plainStream(toUnicodeMap(font)));
    const auto corner = [](double v) { return std::to_string(static_cast<long>(std::floor(v))); };
    const auto far = [](double v) { return std::to_string(static_cast<long>(std::ceil(v))); };
    const std::string bounds =
        "[" + corner(box.left()) + ' ' + corner(box.top()) + ' ' + far(box.right()) + ' ' + far(box.bottom()) + "]";
    const int descriptor = document.reserve();
    document.set(descriptor, "<< /Type /FontDescriptor /FontName /" + shelf.faceName(font.face) +
                                 " /Flags 4 /FontBBox " + bounds + " /ItalicAngle 0 /Ascent " +
                                 far(shelf.ascent(font.face)) + " /Descent -" + far(shelf.descent(font.face)) +
                                 " /CapHeight " + far(shelf.ascent(font.face)) + " /StemV 50 >>");
    return "<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0]\n/FontBBox " + bounds +
           "\n/FontDescriptor " + std::to_string(descriptor) + " 0 R\n/CharProcs << " + procs +
           ">>\n/Encoding << /Type /Encoding /Differences [0 " + names + "] >>\n/FirstChar 0 /LastChar " +
           std::to_string(font.glyphs.size()) + "\n/Widths [" + widths + "]\n/ToUnicode " + std::to_string(toUnicode) +
           " 0 R /Resources << >> >>";
}

}  // namespace

std::string recordFormPdf(const std::vector<DrawOp>& ops, const PdfFacts& facts) {
    GlyphShelf& shelf = GlyphShelf::shared();
    FontSet fonts;
    // White sheet; black outlines with square ends and mitred corners.
    std::string page = "1 g 0 0 ";
    appendPdfNumber(page, kPageWidth, 3);
    page += ' ';
    appendPdfNumber(page, kPageHeight, 3);
    page += " re f\n0 g 0 G 2 J 0 j\n";
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Kind::Rect)
            appendRect(page, op);
        else
            appendText(page, op, fonts, shelf);
    }

    Document document;
    const int catalog = document.reserve(), pages = document.reserve(), pageObject = document.reserve();
    const int contents = document.reserve(), info = document.reserve();
    std::string fontNames;
    const int sizeHint = document.reserve();
    document.set(sizeHint, plainStream(std::to_string(static_cast<int>(kSizeHintWidth)) + " 0 d0\n"));
    for (std::size_t i = 0; i < fonts.fonts().size(); ++i) {
        const int object = document.reserve();
        document.set(object, fontObject(fonts.fonts()[i], sizeHint, shelf, document));
        fontNames += "/F" + std::to_string(i + 1) + ' ' + std::to_string(object) + " 0 R ";
    }
    document.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
    document.set(pages, "<< /Type /Pages /Kids [" + std::to_string(pageObject) + " 0 R] /Count 1 >>");
    document.set(pageObject, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox [0 0 " +
                                 std::to_string(static_cast<int>(kPageWidth)) + ' ' +
                                 std::to_string(static_cast<int>(kPageHeight)) + "]\n/Resources << /Font << " +
                                 fontNames + ">> >>\n/Contents " + std::to_string(contents) + " 0 R >>");
    document.set(contents, stream(deflated(page)));
    document.set(info, "<< /Title " + infoString(facts.title) + " /Creator " + infoString(facts.creator) +
                           " /Producer " + infoString(facts.creator) + " >>");
    return document.bytes(catalog, info);
}

}  // namespace zv::print::qt
