// The glyphs of the record form's PDF, kept for the whole process: each text
// is laid out by Qt exactly as QPainter::drawText lays it out on a 1200-dpi
// PDF writer (same fonts, kerning and substitutions), and each glyph's
// outline, advance and box are worked out once per face, not once per file.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QRectF>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "print/draw_op.hpp"

namespace zv::print::qt {

// One glyph of a laid-out text, in points from the start of the text's
// baseline (y grows downwards, as in the layout).
struct PlacedGlyph {
    int face = 0;  // index into GlyphShelf's faces
    std::uint32_t glyph = 0;
    double x = 0, y = 0;
    double size = 0;      // the font's size in points, as the engine rounded it
    std::u32string text;  // the characters the glyph stands for (a ligature: several)
};

// A face's glyph in 1000 units to the em, y up: what a PDF Type 3 font needs.
struct GlyphOutline {
    std::string drawing;  // the glyph's content stream, compressed for FlateDecode
    double advance = 0;
    QRectF box;  // its outline's bounds
};

// `value` with at most `decimals` decimals, as PDF writes numbers (no
// exponent, no trailing zeros).
void appendPdfNumber(std::string& out, double value, int decimals);

class GlyphShelf {
public:
    // The process's shelf, for one thread at a time (the record forms are
    // drawn on one thread). Never destroyed: its fonts must not outlive Qt's.
    static GlyphShelf& shared();

    // `text` (UTF-8) in `style`, laid out once and kept while few enough
    // different texts have come by.
    const std::vector<PlacedGlyph>& layOut(const std::string& text, TextStyle style);

    const GlyphOutline& outline(int face, std::uint32_t glyph);
    // A face's name without spaces, and its height above and depth below
    // the baseline (positive), in 1000 units to the em.
    std::string faceName(int face) const;
    double ascent(int face) const;
    double descent(int face) const;
    std::size_t faceCount() const { return faces_.size(); }

private:
    struct Face {
        QString name;         // family, style, weight and slant: one face for all its sizes
        std::string pdfName;  // family and style, without spaces
        QRawFont font;        // at 1000 pixels to the em
        std::unordered_map<std::uint32_t, GlyphOutline> glyphs;
    };

    int faceOf(const QRawFont& font);
    std::vector<PlacedGlyph> shape(const std::string& text, TextStyle style);

    std::map<TextStyle, QFont> fonts_;  // kept, so Qt finds their faces once
    std::vector<Face> faces_;
    std::vector<std::pair<QRawFont, int>> engines_;  // each engine met, with its face
    std::map<TextStyle, std::unordered_map<std::string, std::vector<PlacedGlyph>>> laidOut_;
};

}  // namespace zv::print::qt
