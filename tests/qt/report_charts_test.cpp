// The report's charts as a reader sees them: every label whole (never cut
// to "…"), none on top of another, none outside its chart, and each axis
// named for what it counts. The SVG the page holds is read back and every
// text placed by its own transform and measured in the font it names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>

#include <map>
#include <string>
#include <vector>

#include "report/html_report.hpp"
#include "report/svg_chart.hpp"

using namespace zv;

namespace {

// A label's text and the box it takes up on the page. The box is measured from the font rather
// than read from the SVG, and it has every enclosing group's transform already applied.
struct PlacedText {
    QString text;
    QRectF box;  // in the chart's own coordinates
};

// One chart as read back. The title comes from its first <title>. Every label box must lie inside
// the viewBox. The texts are kept in document order, so each pair is compared once.
struct ReadChart {
    QString title;
    QRectF viewBox;
    std::vector<PlacedText> texts;
};

// "matrix(a,b,c,d,e,f)" as Qt's SVG generator writes it.
QTransform transformOf(const QString& attribute) {
    // Compiled once and reused. It captures everything between the parentheses. An attribute that
    // is not a six-number matrix, such as a translate(), gives the identity, so the text stays
    // where its own x and y put it.
    static const QRegularExpression matrix(R"(matrix\(([^)]*)\))");
    const QRegularExpressionMatch match = matrix.match(attribute);
    if (!match.hasMatch()) return {};
    // The split is on runs of spaces or commas, so "matrix(1,0,0,1,10,20)" and "matrix(1 0 0 1 10
    // 20)" both give six numbers. The resulting transform moves (0,0) to (10,20).
    const QStringList n = match.captured(1).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts);
    if (n.size() != 6) return {};
    return QTransform(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(), n[4].toDouble(),
                      n[5].toDouble());
}

// Every <text> of one <svg> element, boxed where it is drawn.
ReadChart readChart(const QString& svg) {
    ReadChart chart;
    QXmlStreamReader xml(svg);
    // The drawing state a <g> hands to its children: the composed transform, the font family and
    // the font size. A size of 0 means no enclosing group has set one.
    struct Group {
        QTransform transform;
        QString family;
        double size = 0;
    };
    // The stack starts with one default entry standing for the root, so back() is valid even for a
    // text outside every group. Each <g> start pushes an entry and each </g> pops one.
    std::vector<Group> groups{{}};
    while (!xml.atEnd()) {
        xml.readNext();
        // This is checked before the start-element filter below, which would otherwise skip every
        // end element.
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) groups.pop_back();
        if (!xml.isStartElement()) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            // The viewBox is read as "min-x min-y width height". Any other count leaves the
            // default rectangle, which is not valid, and the test then stops on that chart.
            const QStringList box = attributes.value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
            if (box.size() == 4)
                chart.viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
        } else if (xml.name() == QLatin1String("title") && chart.title.isEmpty()) {
            // Only the first <title> names the chart, so a later <title> inside the drawing does
            // not rename it.
            chart.title = xml.readElementText();
        } else if (xml.name() == QLatin1String("g")) {
            // A child group starts as a copy of its parent's state and then overrides only what it
            // sets itself.
            Group group = groups.back();
            if (attributes.hasAttribute("transform"))
                group.transform = transformOf(attributes.value("transform").toString()) * group.transform;
            if (attributes.hasAttribute("font-family")) group.family = attributes.value("font-family").toString();
            if (attributes.hasAttribute("font-size")) group.size = attributes.value("font-size").toDouble();
            groups.push_back(group);
        } else if (xml.name() == QLatin1String("text")) {
            const Group& group = groups.back();
            const double x = attributes.value("x").toDouble(), y = attributes.value("y").toDouble();
            QString family =
                attributes.hasAttribute("font-family") ? attributes.value("font-family").toString() : group.family;
            // An attribute on the text itself wins over the nearest group's. The same holds for
            // the family just above.
            const double size =
                attributes.hasAttribute("font-size") ? attributes.value("font-size").toDouble() : group.size;
            // Only a numeric weight of 600 or more counts as bold.
            const bool bold = attributes.value("font-weight").toInt() >= 600;
            // Reading the element text consumes everything up to and including </text>.
            const QString text = xml.readElementText();
            // Only the first family of a list is asked for. For example, "Arial, sans-serif" gives
            // "Arial".
            QFont font(family.section(',', 0, 0).trimmed());
            // The size is truncated to whole pixels. A size that is missing or 0 falls back to 11
            // px.
            font.setPixelSize(static_cast<int>(size > 0 ? size : 11));
            font.setBold(bold);
            const QFontMetricsF metrics(font);
            // The SVG y is the baseline, so the box's top is y minus the ascent. For example, y=20
            // with an ascent of 9 gives a top of 11, and the height is the full line height.
            const QRectF local(x, y - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
            // mapRect returns the axis-aligned bounds of the transformed box, so a rotated axis
            // label is boxed by its full sweep.
            chart.texts.push_back({text, group.transform.mapRect(local)});
        }
    }
    // A parse error fails the test without stopping it, and whatever was read so far is still
    // returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return chart;
}

// Each <svg>…</svg> slice is parsed on its own, so the HTML around it never has to be well-formed
// XML.
std::vector<ReadChart> chartsOf(const std::string& html) {
    std::vector<ReadChart> charts;
    const QString page = QString::fromStdString(html);
    for (int at = page.indexOf("<svg"); at >= 0; at = page.indexOf("<svg", at + 1)) {
        // The +6 keeps the six characters of "</svg>" in the slice.
        const int end = page.indexOf("</svg>", at) + 6;
        charts.push_back(readChart(page.mid(at, end - at)));
    }
    return charts;
}

// A run with every kind of label that has been hard to fit: long rank
// titles, thirty cash amounts, the twenty skills with the longest names,
// deaths in every year of a long career under every duty.
batch::RunFigures crowdedRun() {
    batch::RunFigures f;
    f.characters = 300;
    f.completed = 190;
    f.died = 100;
    f.failedDraft = 10;
    // Terms 1 to 9 hold 36 down to 4 characters.
    for (int terms = 1; terms <= 9; ++terms) f.termsServed[terms] = 40 - 4 * terms;
    f.finalRank["Administrator"] = {{"Senior Administrative Officer", 12},
                                    {"Deputy Director of the Office", 8},
                                    {"Assistant Administrator", 30},
                                    {"Director", 2}};
    f.finalRank["Service"] = {{"Commander of the Survey Fleet", 3}, {"Lieutenant Commander", 11}, {"Ensign", 40}};
    // The keys run 1000, 4000, 9000 … 900000: thirty amounts across three orders of magnitude,
    // counted from 30 down to 1.
    for (int i = 0; i < 30; ++i) f.cash[1000LL * (i + 1) * (i + 1)] = 30 - i;
    f.materialBenefits = {{"Travel Passage (High)", 40},
                          {"Weapon of the character's choice", 21},
                          {"Scout Ship", 3},
                          {"+1 Education", 9}};
    const char* skills[] = {"Forward Observer", "Zero-G Combat",  "Communications",
                            "Electronics",      "Administration", "Ship's Boat Navigation and Piloting",
                            "Vacc Suit",        "Mechanical",     "Gun Combat",
                            "Blade Combat",     "Interrogation",  "Jack-of-all-Trades",
                            "Recruiting",       "Gravitics",      "Liaison",
                            "Computer",         "Medical",        "Streetwise",
                            "Tactics",          "Leadership",     "Survival"};
    int holders = 200;
    // Each skill has 7 fewer holders than the one before, so the first has 193 and the last 53.
    for (const char* skill : skills) f.skillHolders[skill] = holders -= 7;
    // The counts are 700, 350, 233, 175, 140 and 116.
    for (int level = 1; level <= 6; ++level) f.skillLevels[level] = 700 / level;
    const char* duties[] = {"War Mission", "Training", "Base", "Routine", "Mission", "Special Mission"};
    for (const char* duty : duties)
        for (int year = 1; year <= 36; ++year) f.deaths[duty][year] = (year * 7) % 5;
    for (auto& values : f.characteristics)
        for (int value = 1; value <= 15; ++value) values[value] = 25 - std::abs(value - 7) * 3;
    return f;
}

// A run of one character: one of everything.
batch::RunFigures loneRun() {
    // A run with no deaths, no failed draft and single-bar charts, so each chart is as empty as it
    // can be while still being drawn.
    batch::RunFigures f;
    f.characters = 1;
    f.completed = 1;
    f.termsServed[3] = 1;
    f.finalRank["Service"] = {{"Lieutenant", 1}};
    f.cash[20000] = 1;
    f.materialBenefits = {{"Travel Passage (Middle)", 1}};
    f.skillHolders = {{"Vacc Suit", 1}};
    f.skillLevels = {{1, 1}};
    for (auto& values : f.characteristics) values[7] = 1;
    return f;
}

batch::ReportFacts facts() {
    // Any file will do for the rules file's checksum: this program's own.
    return batch::ReportFacts{"", 300, 7, "1/1/27", QCoreApplication::applicationFilePath().toStdString()};
}

TEST(ReportCharts, EveryLabelIsWholeInsideItsChartAndClearOfTheOthers) {
    const struct {
        const char* name;
        batch::RunFigures figures;
    } cases[] = {{"crowded", crowdedRun()}, {"lone", loneRun()}};
    for (const auto& c : cases) {
        const std::string html = report::reportHtml(c.figures, facts());
        const std::vector<ReadChart> charts = chartsOf(html);
        // A run without deaths says so in words instead of its chart.
        ASSERT_GE(charts.size(), 8u) << c.name;
        for (const ReadChart& chart : charts) {
            const std::string where = std::string(c.name) + ", " + chart.title.toStdString() + ": ";
            ASSERT_FALSE(chart.texts.empty()) << where;
            ASSERT_TRUE(chart.viewBox.isValid()) << where;
            for (size_t i = 0; i < chart.texts.size(); ++i) {
                const PlacedText& one = chart.texts[i];
                // Both three ASCII dots and the single ellipsis character count as a cut label.
                EXPECT_FALSE(one.text.contains("...") || one.text.contains(QChar(0x2026)))
                    << where << "cut label \"" << one.text.toStdString() << "\"";
                // The whole box must lie inside, so a label that crosses the edge by any amount
                // fails.
                EXPECT_TRUE(chart.viewBox.contains(one.box))
                    << where << "\"" << one.text.toStdString() << "\" runs outside the chart";
                for (size_t j = i + 1; j < chart.texts.size(); ++j) {
                    const PlacedText& other = chart.texts[j];
                    // Boxes that only touch are not on top of each other.
                    const QRectF overlap = one.box.intersected(other.box);
                    // Overlaps count only when they exceed one unit in both directions. For
                    // example, boxes sharing a 0.5-high sliver pass.
                    EXPECT_FALSE(overlap.width() > 1 && overlap.height() > 1)
                        << where << "\"" << one.text.toStdString() << "\" overlaps \"" << other.text.toStdString()
                        << "\"";
                }
            }
        }
    }
}

// Each chart's axes say what a bar counts: the skill levels count skill
// entries, the material benefits the benefits themselves, not characters.
TEST(ReportCharts, TheValueAxisNamesWhatIsCounted) {
    // The keys are chart titles and the values are the exact text an axis label must have. Charts
    // with other titles are skipped.
    const std::map<QString, QString> counted = {
        {"How the careers ended", "characters"},
        {"Terms served", "characters"},
        {"Cash", "characters who mustered out"},
        {"Material benefits", "benefits received, all characters"},
        {"Characters holding the skill", "characters holding the skill"},
        {"Skill levels", "skill entries"},
        {"Deaths per year of service, by duty", "deaths"},
    };
    const std::vector<ReadChart> charts = chartsOf(report::reportHtml(crowdedRun(), facts()));
    std::map<QString, bool> seen;
    for (const ReadChart& chart : charts) {
        const auto found = counted.find(chart.title);
        if (found == counted.end()) continue;
        bool named = false;
        // Only a whole text equal to the name counts. A label that merely contains it does not.
        for (const PlacedText& text : chart.texts) named = named || text.text == found->second;
        EXPECT_TRUE(named) << chart.title.toStdString() << " has no axis \"" << found->second.toStdString() << "\"";
        seen[chart.title] = true;
    }
    // Counting the titles seen makes a chart missing from the page a failure, not a silent pass.
    EXPECT_EQ(seen.size(), counted.size());
}

}  // namespace
