// The record form as a PDF file's bytes, written directly from its draw
// operations: one A4 page whose texts use the form's fonts as Type 3 fonts
// built from the glyph outlines kept in the GlyphShelf, so a file costs its
// page and the few glyphs it uses, not a pass over the whole font.
#pragma once

#include <string>
#include <vector>

#include "print/draw_op.hpp"

namespace zv::print::qt {

struct PdfFacts {
    std::string title;    // UTF-8
    std::string creator;  // UTF-8
};

// The page as paintDrawOps paints it on a 1200-dpi A4 PDF writer with the
// whole sheet printable: white, black outlines, each text where Qt would
// place its glyphs. Each font carries a map back to the characters, so the
// text can be searched and copied. The same operations give the same bytes.
std::string recordFormPdf(const std::vector<DrawOp>& ops, const PdfFacts& facts);

}  // namespace zv::print::qt
