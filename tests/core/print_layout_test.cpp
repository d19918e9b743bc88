// The record form's draw operations: every box, label and value where the
// form's tables put them, and the columns of the three lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/record_form_layout.hpp"

using zv::print::DrawOp;
using zv::print::FormData;
using zv::print::layoutRecordForm;
using zv::print::TextStyle;

namespace {

DrawOp R(double x, double y, double w, double h, double pen = 1) { return DrawOp::rect(x, y, w, h, pen); }
DrawOp T(double x, double y, const std::string& text, TextStyle style) { return DrawOp::textAt(x, y, text, style); }

constexpr TextStyle B = TextStyle::Bold12;
constexpr TextStyle P = TextStyle::Plain7;
constexpr TextStyle I = TextStyle::Italic11;
constexpr TextStyle I9 = TextStyle::Italic9;

// The form, typed in from the form's table.
const std::vector<DrawOp> kForm = {
    R(60, 60, 353, 460, 4),
    R(60, 60, 277, 23), T(68, 77, "PERSONAL DATA AND HISTORY", B),
    R(337, 60, 76, 23), T(339, 70, "1. Date of Preparation", P),
    R(60, 83, 137, 23), T(65, 90, "2. Name", P),
    R(197, 83, 82, 23), T(199, 90, "3. Noble Title", P),
    R(279, 83, 58, 23), T(281, 90, "4. UPP", P),
    R(337, 83, 38, 23), T(339, 90, "5. Age", P),
    R(375, 83, 38, 23), T(377, 90, "6. TL", P),
    R(60, 106, 353, 23), T(68, 122, "SERVICE HISTORY", B),
    R(60, 129, 137, 23), T(65, 136, "7. Final Rank", P),
    R(197, 129, 65, 23), T(199, 136, "8. Academy Grad?", P),
    R(262, 129, 65, 23), T(264, 136, "9. College Grad?", P),
    R(327, 129, 43, 23), T(329, 136, "10. Honors?", P),
    R(370, 129, 43, 23), T(372, 136, "11. ROTC?", P),
    R(60, 152, 65, 23), T(65, 159, "12. Service", P),
    R(125, 152, 72, 23), T(127, 159, "13. Office", P),
    R(197, 152, 65, 23), T(199, 159, "14. Terms Served", P),
    R(262, 152, 65, 23), T(264, 159, "15. Retired?", P),
    R(327, 152, 86, 23), T(329, 159, "16. Retirement Pay", P),
    R(60, 175, 353, 69), T(65, 182, "17. Special Assignments", P),
    R(60, 244, 353, 69), T(65, 251, "18. Awards and Decorations", P),
    R(60, 313, 353, 115), T(65, 320, "19. Skills", P),
    R(60, 428, 267, 23), T(68, 444, "INVENTORY", B),
    R(326, 428, 86, 23), T(328, 435, "20. Cash", P),
    R(60, 451, 353, 69), T(65, 458, "21. Material Benefits", P),
    T(60, 532, "VAS Form 2-Zelvars", B),
    T(264, 532, "Personal Data and History", B),
    T(60, 552, zv::print::kNoticeLine1, P),
    T(60, 560, zv::print::kNoticeLine2, P),
};

void expectOps(const std::vector<DrawOp>& actual, const std::vector<DrawOp>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "op " << i;
}

std::vector<DrawOp> with(std::vector<DrawOp> first, const std::vector<DrawOp>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> entries;
    for (int k = 0; k < count; ++k) entries.push_back(prefix + (k < 10 ? "0" : "") + std::to_string(k));
    return entries;
}

}  // namespace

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

    expectOps(layoutRecordForm(data),
              with(kForm, {
                              T(346, 80, "3/4/25", I),
                              T(72, 101, "Ila Venn", I),
                              T(206, 101, "Baroness", I),
                              T(288, 101, "7A8B9C", I),
                              T(346, 101, "34", I),
                              T(384, 101, "12", I),
                              T(68, 147, "Captain", I),
                              T(205, 147, "No", I),
                              T(271, 147, "Yes", I),
                              T(339, 147, "No", I),
                              T(382, 147, "No", I),
                              T(68, 170, "Zelvars", I),
                              T(137, 170, "Survey", I),
                              T(210, 170, "4", I),
                              T(274, 170, "No", I),
                              T(75, 193, "Pilot School-1", I),
                              T(75, 331, "Pilot-2", I9),
                              T(339, 446, "Cr25000", I),
                              T(75, 469, "Low Passage-2", I),
                          }));
}

TEST(RecordFormLayout, EmptyValuesDrawNothingButTheFixedAnswers) {
    expectOps(layoutRecordForm(FormData{}), with(kForm, {
                                                            T(205, 147, "No", I),
                                                            T(382, 147, "No", I),
                                                            T(68, 170, "Zelvars", I),
                                                            T(274, 170, "No", I),
                                                        }));
}

// Entry k of each list, with enough entries to reach past the last column.
TEST(RecordFormLayout, ListsRunInColumnsAndContinueDownTheLastOne) {
    FormData data;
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
