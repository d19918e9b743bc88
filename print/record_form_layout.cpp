// Positions of everything on the record form, in points.
#include "print/record_form_layout.hpp"

#include <algorithm>

namespace zv::print {

namespace {

constexpr double kFramePen = 4;
constexpr double kBoxPen = 1;
constexpr size_t kShortDateLength = 8;

struct FormItem {
    double left, top, width, height;  // width 0: a text without a rectangle
    const char* text;
    double textX, textY;
    TextStyle style;
};

constexpr TextStyle B = TextStyle::Bold12;
constexpr TextStyle P = TextStyle::Plain7;

// The form table, in drawing order after the frame.
constexpr FormItem kFormItems[] = {
    {60, 60, 277, 23, "PERSONAL DATA AND HISTORY", 68, 77, B},
    {337, 60, 76, 23, "1. Date of Preparation", 339, 70, P},
    {60, 83, 137, 23, "2. Name", 65, 90, P},
    {197, 83, 82, 23, "3. Noble Title", 199, 90, P},
    {279, 83, 58, 23, "4. UPP", 281, 90, P},
    {337, 83, 38, 23, "5. Age", 339, 90, P},
    {375, 83, 38, 23, "6. TL", 377, 90, P},
    {60, 106, 353, 23, "SERVICE HISTORY", 68, 122, B},
    {60, 129, 137, 23, "7. Final Rank", 65, 136, P},
    {197, 129, 65, 23, "8. Academy Grad?", 199, 136, P},
    {262, 129, 65, 23, "9. College Grad?", 264, 136, P},
    {327, 129, 43, 23, "10. Honors?", 329, 136, P},
    {370, 129, 43, 23, "11. ROTC?", 372, 136, P},
    {60, 152, 65, 23, "12. Service", 65, 159, P},
    {125, 152, 72, 23, "13. Office", 127, 159, P},
    {197, 152, 65, 23, "14. Terms Served", 199, 159, P},
    {262, 152, 65, 23, "15. Retired?", 264, 159, P},
    {327, 152, 86, 23, "16. Retirement Pay", 329, 159, P},
    {60, 175, 353, 69, "17. Special Assignments", 65, 182, P},
    {60, 244, 353, 69, "18. Awards and Decorations", 65, 251, P},
    {60, 313, 353, 115, "19. Skills", 65, 320, P},
    {60, 428, 267, 23, "INVENTORY", 68, 444, B},
    {326, 428, 86, 23, "20. Cash", 328, 435, P},
    {60, 451, 353, 69, "21. Material Benefits", 65, 458, P},
    {0, 0, 0, 0, "VAS Form 2-Zelvars", 60, 532, B},
    {0, 0, 0, 0, "Personal Data and History", 264, 532, B},
    {0, 0, 0, 0, kNoticeLine1, 60, 552, P},
    {0, 0, 0, 0, kNoticeLine2, 60, 560, P},
};

// A list's columns: entry k goes down column k / perColumn, and everything
// past the last column's share stays in the last column.
struct Columns {
    std::vector<double> lefts;
    int perColumn;
    double firstBaseline;
    double lineStep;
};

void addList(std::vector<DrawOp>& ops, const std::vector<std::string>& entries, const Columns& columns,
             TextStyle style) {
    const int lastColumn = static_cast<int>(columns.lefts.size()) - 1;
    for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
        const int column = std::min(k / columns.perColumn, lastColumn);
        const int row = k - column * columns.perColumn;
        ops.push_back(
            DrawOp::textAt(columns.lefts[column], columns.firstBaseline + columns.lineStep * row, entries[k], style));
    }
}

}  // namespace

std::vector<DrawOp> layoutRecordForm(const FormData& data) {
    std::vector<DrawOp> ops;
    ops.push_back(DrawOp::rect(60, 60, 353, 460, kFramePen));
    for (const FormItem& item : kFormItems) {
        if (item.width > 0) ops.push_back(DrawOp::rect(item.left, item.top, item.width, item.height, kBoxPen));
        ops.push_back(DrawOp::textAt(item.textX, item.textY, item.text, item.style));
    }

    constexpr TextStyle V = TextStyle::Italic11;
    const auto value = [&](double x, double y, const std::string& text, TextStyle style = TextStyle::Italic11) {
        if (!text.empty()) ops.push_back(DrawOp::textAt(x, y, text, style));
    };
    // Box 1 is narrow and the frame's thick line runs down its right side: a
    // date longer than the usual eight characters ("31/12/2026", as some
    // locales write it) starts further left in the smaller face.
    if (data.date.size() <= kShortDateLength)
        value(346, 80, data.date);
    else
        value(341, 80, data.date, TextStyle::Italic9);
    value(72, 101, data.name);
    value(206, 101, data.nobleTitle);
    value(288, 101, data.upp);
    value(346, 101, data.age);
    value(384, 101, data.homeTL);
    value(68, 147, data.rank);
    value(205, 147, "No");
    value(271, 147, data.college);
    value(339, 147, data.honors);
    value(382, 147, "No");
    value(68, 170, "Zelvars");
    value(137, 170, data.office);
    value(210, 170, data.terms);
    value(274, 170, "No");
    // Box 16 (retirement pay) and box 18 (awards) stay empty.

    addList(ops, data.assignments, {{75, 225}, 4, 193, 13}, V);
    addList(ops, data.skills, {{75, 185, 295}, 9, 331, 11}, TextStyle::Italic9);
    value(339, 446, data.cash);
    addList(ops, data.benefits, {{75, 225}, 4, 469, 13}, V);
    return ops;
}

}  // namespace zv::print
