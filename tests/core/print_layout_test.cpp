// The record form's draw operations: the frame and its numbered boxes, every
// value inside the box of its label, and the columns of the three lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "print/record_form_layout.hpp"

using zv::print::DrawOp;
using zv::print::FormData;
using zv::print::layoutRecordForm;
using zv::print::TextStyle;

namespace {

// R builds a rectangle op whose pen defaults to 1, the width every numbered box must have; only
// the frame passes 4. T builds a text op at a point in one face.
DrawOp R(double x, double y, double w, double h, double pen = 1) { return DrawOp::rect(x, y, w, h, pen); }
DrawOp T(double x, double y, const std::string& text, TextStyle style) { return DrawOp::textAt(x, y, text, style); }

constexpr TextStyle B = TextStyle::Bold12;
constexpr TextStyle P = TextStyle::Plain7;
constexpr TextStyle I = TextStyle::Italic11;
constexpr TextStyle I9 = TextStyle::Italic9;

// Any text in either italic face counts as a value, and every other op (rects, bold headings,
// plain labels) counts as form. formPart and expectValuesInTheirBoxes both rest on this split.
bool isValue(const DrawOp& op) { return op.kind == DrawOp::Kind::Text && (op.style == I || op.style == I9); }

// The comparisons are strict, so a point lying exactly on an edge is in neither box. A label drawn
// on a shared one-point line would therefore resolve to the box beyond it, or to the frame.
bool inside(const DrawOp& box, double x, double y) {
    return x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height;
}

// The smallest box of the form around a point, the frame when no other.
std::optional<DrawOp> boxAround(const std::vector<DrawOp>& ops, double x, double y) {
    // Keeps the rect of least area that holds the point. Only a strictly smaller area replaces the
    // current best, so on a tie the rect drawn first wins. The result is empty when no rect holds
    // the point, e.g. a value at y 521, below a frame ending at 60 + 460 = 520.
    std::optional<DrawOp> best;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::Rect && inside(op, x, y) &&
            (!best || op.width * op.height < best->width * best->height))
            best = op;
    return best;
}

// The numbered label "N. ..." of the form.
std::optional<DrawOp> label(const std::vector<DrawOp>& ops, int number) {
    // The prefix carries the dot and space, so label 1 cannot match "10. ..." or "19. ...".
    // rfind(prefix, 0) == 0 is a starts-with test, and the first plain-face match in drawing order
    // is returned.
    const std::string prefix = std::to_string(number) + ". ";
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::Text && op.style == P && op.text.rfind(prefix, 0) == 0) return op;
    return std::nullopt;
}

// The number of the label whose box holds a value, 0 when none.
int boxNumberOf(const std::vector<DrawOp>& ops, const DrawOp& value) {
    // Finds the value's smallest box, then scans labels 1 to 21 for the one whose own smallest box
    // is the same rect. The first such label decides. It gives its number only if it sits above
    // the value (smaller y); otherwise the result is 0 without looking further. With no box around
    // the value the loop never runs, so a value outside every rect gets 0.
    const auto box = boxAround(ops, value.x, value.y);
    for (int number = 1; box && number <= 21; ++number) {
        const auto l = label(ops, number);
        if (l && boxAround(ops, l->x, l->y) == box) return l->y < value.y ? number : 0;
    }
    return 0;
}

// Keeps the frame, boxes, labels, headings and footer in drawing order. Two layouts compare equal
// here only if every form op matches in position, size, pen, face and text.
std::vector<DrawOp> formPart(const std::vector<DrawOp>& ops) {
    std::vector<DrawOp> form;
    for (const DrawOp& op : ops)
        if (!isValue(op)) form.push_back(op);
    return form;
}

// Builds count entries, zero-padded to two digits below 10. For example, numbered("sk", 30) gives
// "sk00", "sk01", ... "sk09", "sk10", ... "sk29".
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> entries;
    for (int k = 0; k < count; ++k) entries.push_back(prefix + (k < 10 ? "0" : "") + std::to_string(k));
    return entries;
}

// A value the form draws, and the number of the box it belongs in.
struct Placed {
    std::string text;
    // The expected result of boxNumberOf for this value, where 0 means no labelled box.
    int box;
};

// The values in drawing order, each inside the box of its label, below the
// label, and the boxes in ascending order.
void expectValuesInTheirBoxes(const std::vector<DrawOp>& ops, const std::vector<Placed>& expected) {
    // formDone flips at the first value and never resets. Any form op drawn after that point fails
    // the test, which proves all values come after the whole form.
    std::vector<DrawOp> values;
    bool formDone = false;
    for (const DrawOp& op : ops) {
        if (isValue(op)) {
            formDone = true;
            values.push_back(op);
        } else {
            EXPECT_FALSE(formDone) << "the form is drawn before any value: " << op;
        }
    }
    // Stops the test on a count mismatch, so the indexed comparisons below never read past the end
    // of values.
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(values[i].text, expected[i].text);
        // Matching is by position: the i-th value drawn must be the i-th expected, with the
        // expected text and box.
        EXPECT_EQ(boxNumberOf(ops, values[i]), expected[i].box) << values[i];
        if (i > 0) {
            // Box numbers may repeat, since list entries share a box, but they may never go down.
            // A value whose box resolves to 0 after one in a numbered box fails here.
            EXPECT_LE(boxNumberOf(ops, values[i - 1]), boxNumberOf(ops, values[i])) << "drawn in box order";
        }
    }
}

}  // namespace

TEST(RecordFormLayout, TheFrameHoldsTwentyOneNumberedBoxesAndThreeHeadings) {
    // Empty data leaves only the form plus the fixed answers, and formPart drops those.
    const std::vector<DrawOp> form = formPart(layoutRecordForm(FormData{}));
    ASSERT_FALSE(form.empty());
    // The first op drawn is taken as the frame. It must be the 353 by 460 rect at (60, 60) with
    // pen 4, so it reaches x 413 and y 520.
    const DrawOp frame = form.front();
    EXPECT_EQ(frame, R(60, 60, 353, 460, 4)) << "the heavy frame comes first";

    std::vector<DrawOp> boxes;
    for (const DrawOp& op : form) {
        // Rects equal to the frame are skipped. Every other rect must lie within the frame
        // (touching its edges is allowed) and is then checked against each rect kept before it.
        if (op.kind != DrawOp::Kind::Rect || op == frame) continue;
        EXPECT_EQ(op.pen, 1) << op;
        EXPECT_GE(op.x, frame.x) << op;
        EXPECT_GE(op.y, frame.y) << op;
        EXPECT_LE(op.x + op.width, frame.x + frame.width) << op;
        EXPECT_LE(op.y + op.height, frame.y + frame.height) << op;
        for (const DrawOp& other : boxes) {
            // Neighbours share their one-point line, no more.
            const double overlapX = std::min(op.x + op.width, other.x + other.width) - std::max(op.x, other.x);
            const double overlapY = std::min(op.y + op.height, other.y + other.height) - std::max(op.y, other.y);
            EXPECT_TRUE(overlapX <= 1 || overlapY <= 1) << op << " overlaps " << other;
        }
        boxes.push_back(op);
    }
    // Counts the rects other than the frame.
    EXPECT_EQ(boxes.size(), 24u) << "21 numbered boxes and 3 heading bars";

    // Each label once, in order, alone in its box and wholly inside it.
    double lastLabelIndex = -1;
    std::vector<DrawOp> labelBoxes;
    for (int number = 1; number <= 21; ++number) {
        SCOPED_TRACE(number);
        const auto l = label(form, number);
        ASSERT_TRUE(l.has_value());
        // find returns the first op equal to the label, the same one label() returned. Each index
        // must exceed the previous one, so the labels are drawn strictly in order 1 to 21.
        const auto index = std::find(form.begin(), form.end(), *l) - form.begin();
        EXPECT_GT(index, lastLabelIndex);
        lastLabelIndex = static_cast<double>(index);
        const auto box = boxAround(form, l->x, l->y);
        ASSERT_TRUE(box.has_value());
        EXPECT_NE(*box, frame);
        // Subtracting the label face's point size from the label's y must not rise above the box's
        // top. For label 1 at y 70 in a box starting at y 60, 70 - pointSize(P) must be at least
        // 60.
        EXPECT_GE(l->y - zv::print::pointSize(P), box->y) << "the label's top inside its box";
        // labelBoxes gathers each label's box. No two labels may share a rect, and each heading
        // below must land in a rect holding no label.
        EXPECT_EQ(std::count(labelBoxes.begin(), labelBoxes.end(), *box), 0) << "one label per box";
        labelBoxes.push_back(*box);
    }
    for (const char* heading : {"PERSONAL DATA AND HISTORY", "SERVICE HISTORY", "INVENTORY"}) {
        SCOPED_TRACE(heading);
        // The heading is found by text alone, so the first op with that string is the one checked.
        const auto it = std::find_if(form.begin(), form.end(), [&](const DrawOp& op) { return op.text == heading; });
        ASSERT_NE(it, form.end());
        EXPECT_EQ(it->style, B);
        const auto box = boxAround(form, it->x, it->y);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(std::count(labelBoxes.begin(), labelBoxes.end(), *box), 0) << "a heading bar of its own";
    }

    // A few anchors of the printed page.
    const DrawOp anchors[] = {
        T(68, 77, "PERSONAL DATA AND HISTORY", B),
        R(337, 60, 76, 23),
        T(339, 70, "1. Date of Preparation", P),
        R(60, 313, 353, 115),
        T(65, 320, "19. Skills", P),
        R(326, 428, 86, 23),
        T(60, 532, "VAS Form 2-Zelvars", B),
        T(60, 552, zv::print::kNoticeLine1, P),
        T(60, 560, zv::print::kNoticeLine2, P),
    };
    // Each anchor must appear exactly once, so changing any listed coordinate, size, face or
    // string fails here. The Skills box R(60, 313, 353, 115) spans the frame's full width and ends
    // at 313 + 115 = 428, exactly where R(326, 428, 86, 23) begins.
    for (const DrawOp& anchor : anchors) EXPECT_EQ(std::count(form.begin(), form.end(), anchor), 1) << anchor;
    // The footer runs below the frame, within its width.
    int footerLines = 0;
    for (const DrawOp& op : form) {
        // Footer texts are those with y past the frame's bottom, 60 + 460 = 520; the anchors at
        // 532, 552 and 560 qualify. Each must start at an x in [60, 413).
        if (op.kind != DrawOp::Kind::Text || op.y <= frame.y + frame.height) continue;
        ++footerLines;
        EXPECT_GE(op.x, frame.x) << op;
        EXPECT_LT(op.x, frame.x + frame.width) << op;
    }
    EXPECT_EQ(footerLines, 4) << "the form's name and title, and the two notice lines";
}

TEST(RecordFormLayout, DrawsTheFormThenEveryValueInBoxOrder) {
    FormData data;
    data.date = "3/4/25";
    data.name = "Ila Venn";
    data.nobleTitle = "Baroness";
    data.upp = "7A8B9C";
    data.age = "34";
    data.homeTL = "12";
    data.rank = "Captain";
    data.college = "Yes";
    data.honors = "No";
    data.office = "Survey";
    data.terms = "4";
    data.cash = "Cr25000";
    data.assignments = {"Pilot School-1"};
    data.skills = {"Pilot-2"};
    data.benefits = {"Low Passage-2"};

    const std::vector<DrawOp> ops = layoutRecordForm(data);
    // The same layout with and without values must give identical form ops, so no value may move
    // or reshape the form.
    EXPECT_EQ(formPart(ops), formPart(layoutRecordForm(FormData{}))) << "the form does not depend on the values";
    // By this list the date goes to box 1, name 2, title 3, upp 4, age 5, home TL 6, rank 7,
    // college 9, honors 10, office 13, terms 14, assignments 17, skills 19, cash 20 and benefits
    // 21. The "No" in 8, 11 and 15 and "Zelvars" in 12 are drawn with no data too, while boxes 16
    // and 18 get nothing.
    expectValuesInTheirBoxes(ops, {{"3/4/25", 1},
                                   {"Ila Venn", 2},
                                   {"Baroness", 3},
                                   {"7A8B9C", 4},
                                   {"34", 5},
                                   {"12", 6},
                                   {"Captain", 7},
                                   {"No", 8},
                                   {"Yes", 9},
                                   {"No", 10},
                                   {"No", 11},
                                   {"Zelvars", 12},
                                   {"Survey", 13},
                                   {"4", 14},
                                   {"No", 15},
                                   {"Pilot School-1", 17},
                                   {"Pilot-2", 19},
                                   {"Cr25000", 20},
                                   {"Low Passage-2", 21}});
    // Anchors: the first value of the page, and skills in the smaller face.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), T(346, 80, "3/4/25", I)), 1);
    // Skills are drawn in I9 even here, while cash in box 20 keeps I.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), T(75, 331, "Pilot-2", I9)), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), T(339, 446, "Cr25000", I)), 1);
}

// The anchor check and the box check are both run for each date.
TEST(RecordFormLayout, ALongDateStaysClearOfTheFrame) {
    const struct {
        const char* date;
        DrawOp expected;
    } cases[] = {
        {"3/4/25", T(346, 80, "3/4/25", I)},
        {"12/31/26", T(346, 80, "12/31/26", I)},
        {"31/12/2026", T(341, 80, "31/12/2026", I9)},
        {"2026-12-31", T(341, 80, "2026-12-31", I9)},
    };
    // The two dates of up to 8 characters keep x 346 and face I. The two 10-character dates move
    // left to x 341 and drop to I9, still inside box 1.
    for (const auto& c : cases) {
        FormData data;
        data.date = c.date;
        const auto ops = layoutRecordForm(data);
        EXPECT_EQ(std::count(ops.begin(), ops.end(), c.expected), 1) << c.date;
        // With only the date set, the four fixed answers follow it in box order.
        expectValuesInTheirBoxes(ops, {{c.date, 1}, {"No", 8}, {"No", 11}, {"Zelvars", 12}, {"No", 15}});
    }
}

TEST(RecordFormLayout, EmptyValuesDrawNothingButTheFixedAnswers) {
    // With every field empty, only the fixed answers appear: "No" in boxes 8, 11 and 15 and
    // "Zelvars" in box 12.
    expectValuesInTheirBoxes(layoutRecordForm(FormData{}), {{"No", 8}, {"No", 11}, {"Zelvars", 12}, {"No", 15}});
}

// Entry k of each list, with enough entries to reach past the last column.
TEST(RecordFormLayout, ListsRunInColumnsAndContinueDownTheLastOne) {
    FormData data;
    // Ten assignments, thirty skills and ten benefits are each more than their box holds, so every
    // list overflows.
    data.assignments = numbered("sa", 10);
    data.skills = numbered("sk", 30);
    data.benefits = numbered("mb", 10);
    const std::vector<DrawOp> ops = layoutRecordForm(data);

    struct Case {
        std::string entry;
        double x, y;
        TextStyle style;
        const char* why;
    };
    // Assignment rows step 13 points (193, 206, 219, 232), four to a column, with the second
    // column at x 225; after eight they continue at 245 and 258. Skill rows step 11, from 331 to
    // 419, nine to a column at x 75, 185 and 295; after 27 they continue at 430, 441 and 452.
    // Benefits start at 469, and the ninth lands at 508 + 13 = 521, below the frame's bottom at
    // 520.
    const Case cases[] = {
        {"sa00", 75, 193, I, "first special assignment"},
        {"sa03", 75, 232, I, "fourth: bottom of the first column"},
        {"sa04", 225, 193, I, "fifth starts the second column"},
        {"sa07", 225, 232, I, "eighth: box 17 is full"},
        {"sa08", 225, 245, I, "ninth continues down, inside box 18"},
        {"sa09", 225, 258, I, "tenth"},
        {"sk00", 75, 331, I9, "first skill"},
        {"sk08", 75, 419, I9, "ninth: bottom of the first column"},
        {"sk09", 185, 331, I9, "tenth starts the second column at the first's height"},
        {"sk17", 185, 419, I9, "eighteenth"},
        {"sk18", 295, 331, I9, "nineteenth starts the third column"},
        {"sk26", 295, 419, I9, "twenty-seventh: box 19 is full"},
        {"sk27", 295, 430, I9, "twenty-eighth continues below the box"},
        {"sk29", 295, 452, I9, "thirtieth"},
        {"mb00", 75, 469, I, "first benefit"},
        {"mb04", 225, 469, I, "fifth starts the second column"},
        {"mb07", 225, 508, I, "eighth: box 21 is full"},
        {"mb08", 225, 521, I, "ninth continues below the frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int found = 0;
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == c.entry) {
                ++found;
                EXPECT_EQ(op, T(c.x, c.y, c.entry, c.style));
            }
        EXPECT_EQ(found, 1);
    }
}
