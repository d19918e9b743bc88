// Laying out the report page: the run's facts, its counts as tables, and a
// chart for each topic.
#include "report/html_report.hpp"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <vector>

#include "batch/batch_options.hpp"
#include "core/version.hpp"
#include "report/svg_chart.hpp"

namespace zv::report {

namespace {

// Both overloads HTML-escape text before it goes into the page, so a label, heading, date or file
// name holding "<" or "&" cannot break the markup; the std::string overload reads its bytes as
// UTF-8.
QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Reads the whole file through the hash and returns 64 lowercase hex characters; a file that
// cannot be opened gives a readable placeholder instead, so the run table is still written.
QString sha256Of(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "(cannot read the file)";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

// Column and series names for the characteristics; index i names f.characteristics[i], and the
// loops below read indices 0 through 5.
const char* const kCharacteristics[6] = {"Str", "Dex", "End", "Int", "Edu", "Soc"};

// A two-column table of labelled counts, with an id per table for readers
// (and tests) that want the numbers rather than the bars; `counted` names
// what the numbers count.
QString countTable(const QString& id, const QString& heading, const std::vector<std::pair<QString, long long>>& rows,
                   const QString& counted = "characters") {
    // A header row of `heading` and `counted`, then one row per pair in the order given; the count
    // cell's class "n" right-aligns it through the page's style.
    QString html =
        "<table id=\"" + id + "\"><tr><th>" + escaped(heading) + "</th><th>" + escaped(counted) + "</th></tr>\n";
    for (const auto& [label, count] : rows)
        html += "<tr><td>" + escaped(label) + "</td><td class=\"n\">" + QString::number(count) + "</td></tr>\n";
    return html + "</table>\n";
}

// Rows in the map's key order, ascending; string keys are used as text, other keys through
// QString::number. For example {2: 5, 10: 1} gives "2" then "10", numeric order rather than the
// text order a sort of labels would give.
template <typename Key>
std::vector<std::pair<QString, long long>> rowsOf(const std::map<Key, int>& counts) {
    std::vector<std::pair<QString, long long>> rows;
    for (const auto& [key, count] : counts) {
        if constexpr (std::is_same_v<Key, std::string>)
            rows.emplace_back(QString::fromStdString(key), count);
        else
            rows.emplace_back(QString::number(key), count);
    }
    return rows;
}

// One bar a row; `counted` is the value axis's title, what the bars count.
BarChart singleSeries(const QString& title, const std::vector<std::pair<QString, long long>>& rows, bool horizontal,
                      const QString& counted, const QString& categoryAxis = {}) {
    // One series, named as the chart, with a category per row in row order; the counts become
    // doubles for the chart.
    BarChart chart;
    chart.title = title;
    chart.horizontal = horizontal;
    chart.valueAxis = counted;
    chart.categoryAxis = categoryAxis;
    BarSeries series{title, {}};
    for (const auto& [label, count] : rows) {
        chart.categories << label;
        series.values.push_back(static_cast<double>(count));
    }
    chart.series.push_back(std::move(series));
    return chart;
}

// Each topic is one section: an escaped h2 title, then the body as given, unescaped.
QString section(const QString& title, const QString& body) {
    return "<section><h2>" + escaped(title) + "</h2>\n" + body + "</section>\n";
}

}  // namespace

std::string reportHtml(const batch::RunFigures& f, const batch::ReportFacts& facts) {
    // The base size of every chart; chartSvg makes a horizontal chart taller to fit its rows, and
    // a chart with crowded foot labels taller or wider.
    constexpr int kWidth = 640, kHeight = 300;
    QString body;
    // Each chart's ids get their own prefix, the same on every run.
    int drawn = 0;
    // The counter goes up before use, so the first chart drawn gets "c1-", the next "c2-"; charts
    // that are skipped (no deaths, no characteristic values) take no number.
    auto draw = [&drawn](const BarChart& chart, int width, int height) {
        return chartSvg(chart, width, height, "c" + QString::number(++drawn) + "-");
    };

    // The run.
    body += section("The run",
                    "<table id=\"run\">"
                    "<tr><td>characters</td><td class=\"n\">" +
                        QString::number(f.characters) + " of " + QString::number(facts.count) +
                        "</td></tr>"
                        "<tr><td>seed</td><td>" +
                        QString::number(facts.seed) +
                        "</td></tr>"
                        "<tr><td>date</td><td>" +
                        escaped(facts.date) +
                        "</td></tr>"
                        "<tr><td>rules file</td><td>" +
                        escaped(facts.rulesFile) +
                        "</td></tr>"
                        "<tr><td>rules SHA-256</td><td><code>" +
                        sha256Of(facts.rulesFile) +
                        "</code></td></tr>"
                        "</table>\n");

    // The three ways a career ends, always in this order and always listed, zeros included.
    const std::vector<std::pair<QString, long long>> ends = {
        {"finished", f.completed}, {"died", f.died}, {"failed the draft", f.failedDraft}};
    body += section("How the careers ended",
                    draw(singleSeries("How the careers ended", ends, false, "characters"), kWidth, kHeight) +
                        countTable("ends", "end", ends));

    // Every number of terms up to the longest career, so a gap shows as one.
    std::vector<std::pair<QString, long long>> terms;
    // The guard is needed because rbegin() of an empty map cannot be read. For termsServed {1: 3,
    // 3: 2} the rows are 1:3, 2:0, 3:2.
    if (!f.termsServed.empty())
        for (int count = 1; count <= f.termsServed.rbegin()->first; ++count) {
            const auto found = f.termsServed.find(count);
            terms.emplace_back(QString::number(count), found == f.termsServed.end() ? 0 : found->second);
        }
    body += section("Terms served (who entered the service)",
                    draw(singleSeries("Terms served", terms, false, "characters", "terms served"), kWidth, kHeight) +
                        countTable("terms", "terms", terms));

    // One section per ladder in the map's order; the table id is the ladder's name in lower case,
    // so a ladder "Army" gives "rank-army".
    for (const auto& [ladder, ranks] : f.finalRank) {
        const auto rows = rowsOf(ranks);
        body += section("Final rank: " + QString::fromStdString(ladder) + " ladder",
                        draw(singleSeries("Final rank, " + QString::fromStdString(ladder), rows, true, "characters"),
                             kWidth, kHeight) +
                            countTable("rank-" + QString::fromStdString(ladder).toLower(), "rank", rows));
    }

    std::vector<std::pair<QString, long long>> cash;
    // Amounts in ascending order, each labelled with "Cr" before it, so 5000 becomes "Cr5000".
    for (const auto& [amount, characters] : f.cash) cash.emplace_back("Cr" + QString::number(amount), characters);
    body +=
        section("Cash at mustering out",
                draw(singleSeries("Cash", cash, true, "characters who mustered out", "cash in hand"), kWidth, kHeight) +
                    countTable("cash", "cash", cash));

    const auto material = rowsOf(f.materialBenefits);
    body += section(
        "Material benefits (how many in all)",
        draw(singleSeries("Material benefits", material, true, "benefits received, all characters"), kWidth, kHeight) +
            countTable("material", "benefit", material, "received"));

    // The twenty skills most characters hold, most first; ties by name.
    auto skills = rowsOf(f.skillHolders);
    // Sorts by count only, most first; stable_sort keeps rowsOf's name order among equal counts,
    // which gives the ties by name.
    std::stable_sort(skills.begin(), skills.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Copied before the cut, so the chart shows at most twenty skills while the table lists every
    // one.
    const auto allSkills = skills;
    if (skills.size() > 20) skills.resize(20);
    body += section("The most common skills",
                    draw(singleSeries("Characters holding the skill", skills, true, "characters holding the skill"),
                         kWidth, kHeight) +
                        countTable("skills", "skill", allSkills));

    const auto levels = rowsOf(f.skillLevels);
    body += section("Skill levels reached (skill entries)",
                    draw(singleSeries("Skill levels", levels, false, "skill entries", "level"), kWidth, kHeight) +
                        countTable("skill-levels", "level", levels, "skill entries"));

    // Deaths: one series per duty over the years of service.
    {
        // The latest year any duty has a death in; with no deaths it stays 0 and the chart gets no
        // categories.
        int lastYear = 0;
        for (const auto& [duty, years] : f.deaths)
            if (!years.empty()) lastYear = std::max(lastYear, years.rbegin()->first);
        BarChart chart;
        chart.title = "Deaths per year of service, by duty";
        chart.valueAxis = "deaths";
        chart.categoryAxis = "year of service";
        // One bar a year, the duties stacked: a bar per duty and year would
        // be too thin to read.
        chart.stacked = true;
        // Every series gets a value for each year from 1 to lastYear, 0 where the duty has none,
        // so the stacked bars line up with the categories; the table lists only the years that
        // have deaths.
        for (int year = 1; year <= lastYear; ++year) chart.categories << QString::number(year);
        QString table = "<table id=\"deaths\"><tr><th>duty</th><th>year</th><th>deaths</th></tr>\n";
        for (const auto& [duty, years] : f.deaths) {
            BarSeries series{duty.empty() ? "(none)" : QString::fromStdString(duty), {}};
            for (int year = 1; year <= lastYear; ++year) {
                const auto found = years.find(year);
                series.values.push_back(found == years.end() ? 0 : found->second);
            }
            chart.series.push_back(std::move(series));
            for (const auto& [year, count] : years)
                table += "<tr><td>" + escaped(duty) + "</td><td>" + QString::number(year) + "</td><td class=\"n\">" +
                         QString::number(count) + "</td></tr>\n";
        }
        table += "</table>\n";
        // With no duties in f.deaths there is no series to draw, so a sentence stands in its
        // place; the table is still written, with only its header row.
        body += section(
            "Deaths per year of service by duty",
            (chart.series.empty() ? QString("<p>No character died.</p>") : draw(chart, kWidth, kHeight)) + table);
    }

    // The six characteristics side by side over their values.
    {
        BarChart chart;
        chart.title = "The six characteristics";
        chart.valueAxis = "characters";
        chart.categoryAxis = "value";
        // Starting with low above high means that with no values at all the range stays empty (15
        // > 0), and the chart is left out below. With values from 2 to 12 the categories run 2
        // through 12, eleven of them.
        int low = 15, high = 0;
        for (const auto& values : f.characteristics)
            for (const auto& [value, count] : values) low = std::min(low, value), high = std::max(high, value);
        for (int value = low; value <= high; ++value) chart.categories << QString::number(value);
        QString table = "<table id=\"characteristics\"><tr><th>value</th>";
        for (const char* name : kCharacteristics) table += QString("<th>") + name + "</th>";
        table += "</tr>\n";
        // One series per characteristic over the same range of values, 0 where no character has
        // that value.
        for (size_t i = 0; i < 6; ++i) {
            BarSeries series{kCharacteristics[i], {}};
            for (int value = low; value <= high; ++value) {
                const auto found = f.characteristics[i].find(value);
                series.values.push_back(found == f.characteristics[i].end() ? 0 : found->second);
            }
            chart.series.push_back(std::move(series));
        }
        // The table is turned the other way from the chart: a row per value, then a cell per
        // characteristic in kCharacteristics order.
        for (int value = low; value <= high; ++value) {
            table += "<tr><td>" + QString::number(value) + "</td>";
            for (size_t i = 0; i < 6; ++i) {
                const auto found = f.characteristics[i].find(value);
                table += "<td class=\"n\">" + QString::number(found == f.characteristics[i].end() ? 0 : found->second) +
                         "</td>";
            }
            table += "</tr>\n";
        }
        table += "</table>\n";
        body += section("The six characteristics", (high >= low ? draw(chart, kWidth, kHeight) : QString()) + table);
    }

    // kReportPageHead is followed directly by the seed and "</title>", so the page's title ends
    // with the seed; the style is inline, keeping the page in a single file, and the heading reads
    // "1 character" or "N characters".
    const QString page =
        QString::fromUtf8(batch::kReportPageHead.data(), static_cast<qsizetype>(batch::kReportPageHead.size())) +
        QString::number(facts.seed) +
        "</title>\n"
        "<meta name=\"generator\" content=\"zelvars-batch " +
        QString(zv::kVersion) +
        "\">\n"
        "<style>body{font-family:sans-serif;max-width:48em;margin:2em auto;color:#222}"
        "h1{font-size:1.5em}h2{font-size:1.15em;margin-top:2em;border-bottom:1px solid #999}"
        "table{border-collapse:collapse;margin:.5em 0}td,th{padding:.1em .8em;border-bottom:1px solid "
        "#ddd;text-align:left}"
        "td.n{text-align:right}svg{display:block;max-width:100%;height:auto}"
        "section{break-inside:avoid}</style>\n</head><body>\n"
        "<h1>Zelvars batch run: " +
        QString::number(f.characters) + (f.characters == 1 ? " character" : " characters") + "</h1>\n" + body +
        "<p>Made by zelvars-batch " + QString(zv::kVersion) + ".</p>\n</body></html>\n";
    // The page goes back as UTF-8 bytes.
    return page.toStdString();
}

}  // namespace zv::report
