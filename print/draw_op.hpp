// One step of drawing the record form: a rectangle outline or one line of
// text, in points from the top-left corner of the printable area.
#pragma once

#include <iosfwd>
#include <string>

namespace zv::print {

// The four text styles of the form, all in Helvetica.
enum class TextStyle { Bold12, Plain7, Italic11, Italic9 };

double pointSize(TextStyle style);
bool isBold(TextStyle style);
bool isItalic(TextStyle style);

struct DrawOp {
    enum class Kind { Rect, Text };

    Kind kind = Kind::Text;
    double x = 0;                           // rectangle: left; text: left end of the baseline
    double y = 0;                           // rectangle: top; text: the baseline
    double width = 0, height = 0, pen = 0;  // rectangle only
    std::string text;                       // text only
    TextStyle style = TextStyle::Plain7;    // text only

    static DrawOp rect(double x, double y, double width, double height, double pen);
    static DrawOp textAt(double x, double y, std::string text, TextStyle style);

    bool operator==(const DrawOp&) const = default;
};

// Readable form for test failures: "rect 60,60 353x460 pen 4", "text 65,90 plain7 \"2. Name\"".
std::ostream& operator<<(std::ostream& out, const DrawOp& op);

}  // namespace zv::print
