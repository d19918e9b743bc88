// Draw operation helpers: the style table and a readable print-out.
#include "print/draw_op.hpp"

#include <ostream>

namespace zv::print {

// The size in points is the number in each style's name. The trailing 11 is returned only for a
// value outside the four enumerators, which no case of the switch matches.
double pointSize(TextStyle style) {
    switch (style) {
        case TextStyle::Bold12: return 12;
        case TextStyle::Plain7: return 7;
        case TextStyle::Italic11: return 11;
        case TextStyle::Italic9: return 9;
    }
    return 11;
}

bool isBold(TextStyle style) { return style == TextStyle::Bold12; }

bool isItalic(TextStyle style) { return style == TextStyle::Italic11 || style == TextStyle::Italic9; }

// Fields a rectangle does not use keep their defaults (empty text, Plain7), so two rectangles of
// the same geometry and pen compare equal under the defaulted ==.
DrawOp DrawOp::rect(double x, double y, double width, double height, double pen) {
    DrawOp op;
    op.kind = Kind::Rect;
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    op.pen = pen;
    return op;
}

// Width, height and pen stay 0, so text operations compare by position, text and style alone.
DrawOp DrawOp::textAt(double x, double y, std::string text, TextStyle style) {
    DrawOp op;
    op.kind = Kind::Text;
    op.x = x;
    op.y = y;
    op.text = std::move(text);
    op.style = style;
    return op;
}

static const char* styleName(TextStyle style) {
    switch (style) {
        case TextStyle::Bold12: return "bold12";
        case TextStyle::Plain7: return "plain7";
        case TextStyle::Italic11: return "italic11";
        case TextStyle::Italic9: return "italic9";
    }
    return "?";
}

// Numbers use the stream's default formatting, so 60.0 prints as 60. For example, textAt(65, 90,
// "Age", Italic9) prints: text 65,90 italic9 "Age".
std::ostream& operator<<(std::ostream& out, const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Rect)
        return out << "rect " << op.x << ',' << op.y << ' ' << op.width << 'x' << op.height << " pen " << op.pen;
    return out << "text " << op.x << ',' << op.y << ' ' << styleName(op.style) << " \"" << op.text << '"';
}

}  // namespace zv::print
