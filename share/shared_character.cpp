// The character for sharing: read once, its texts cleaned so that neither a
// text block nor JSON can break.
#include "share/shared_character.hpp"

#include <algorithm>

#include "charfile/xml_text.hpp"
#include "store/character_value.hpp"

namespace zv::share {

namespace {

// Cleans the text with cleanXmlText, then turns each tab, line feed and carriage return into one
// blank, so a value can never break a line of the text block.
std::string oneLine(const std::string& text) {
    std::string clean = charfile::cleanXmlText(text);
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return clean;
}

// Keeps the rows' order and counts; only the names are cleaned.
std::vector<ListEntry> readList(const std::vector<store::Entry>& rows) {
    std::vector<ListEntry> entries;
    entries.reserve(rows.size());
    for (const store::Entry& row : rows) entries.push_back({oneLine(row.name), row.count});
    return entries;
}

// Splits on "\n" and drops one "\r" before it, so "a\r\nb\n" gives {"a", "b"}: an empty text gives
// no lines, a final "\n" adds no empty line, and blank lines in between stay as empty strings.
std::vector<std::string> logLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

SharedCharacter gatherCharacter(store::Session& session) {
    const store::CharacterValue v = store::readCharacter(session);
    SharedCharacter c;
    c.name = oneLine(v.text(HeaderField::Name));
    c.nobleTitle = oneLine(v.text(HeaderField::Nobility));
    for (std::size_t i = 0; i < c.characteristics.size(); ++i)
        c.characteristics[i] = std::clamp(v.characteristics[i], 0, 15);
    c.age = oneLine(v.text(HeaderField::Age));
    c.college = v.college;
    // Honors without college count as none.
    c.honors = v.college && v.honors;
    c.cash = v.cash;
    c.vasMember = v.vasMember;
    c.homeTL = v.homeTechLevel;
    c.office = oneLine(v.text(HeaderField::Office));
    c.terms = oneLine(v.text(HeaderField::Term));
    c.officer = v.administrator;
    c.rank = oneLine(v.text(HeaderField::Rank));
    c.rankNumber = v.rankNumber;
    c.assignments = readList(v.assignments);
    c.skills = readList(v.skills);
    c.possessions = readList(v.possessions);
    c.log = logLines(charfile::cleanXmlText(v.log));
    // Only a whole log line equal to kDeathLine counts, compared exactly and after cleaning.
    c.deceased = std::find(c.log.begin(), c.log.end(), kDeathLine) != c.log.end();
    c.diceAtTable = v.diceAtTable;
    return c;
}

}  // namespace zv::share
