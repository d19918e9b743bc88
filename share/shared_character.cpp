// Reading the character for sharing: header texts, store values and the
// three lists, cleaned so that neither a text block nor JSON can break.
#include "share/shared_character.hpp"

#include <algorithm>

#include "charfile/list_operations.hpp"
#include "charfile/xml_text.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv::share {

namespace {

std::string oneLine(const std::string& text) {
    std::string clean = charfile::cleanXmlText(text);
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return clean;
}

// Count first, then names and numbers; a list that changed in between keeps
// only the entries present in all three readings, as in a character file.
std::vector<ListEntry> readList(int count, const std::vector<std::string>& names, const std::vector<int>& numbers) {
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    n = std::min({n, names.size(), numbers.size()});
    std::vector<ListEntry> entries;
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) entries.push_back({oneLine(names[i]), numbers[i]});
    return entries;
}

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

SharedCharacter gatherCharacter() {
    using namespace Module1;
    const HeaderPort& header = *ports().header;
    SharedCharacter c;
    c.name = oneLine(header.text(HeaderField::Name));
    c.nobleTitle = oneLine(header.text(HeaderField::Nobility));
    for (std::size_t i = 0; i < kCharacteristics.size(); ++i)
        c.characteristics[i] = std::clamp(GetInt(kCharacteristics[i].key), 0, 15);
    c.age = oneLine(header.text(HeaderField::Age));
    c.college = GetBool(key::kCollege);
    c.honors = c.college && GetBool(key::kHonors);
    c.cash = GetInt(key::kCash);
    c.vasMember = HasBenefit("Vantrels' Aid");
    c.homeTL = header.homeTechLevel();
    c.office = oneLine(header.text(HeaderField::Office));
    c.terms = oneLine(header.text(HeaderField::Term));
    c.officer = GetBool(key::kAdministrator);
    c.rank = oneLine(header.text(HeaderField::Rank));
    c.rankNumber = GetInt(key::kRank);
    c.assignments = readList(FileModule::SACount(), FileModule::SANames(), FileModule::SANumbers());
    c.skills = readList(FileModule::SkillCount(), FileModule::SkillNames(), FileModule::SkillNumbers());
    c.possessions =
        readList(FileModule::PossessionCount(), FileModule::PossessionNames(), FileModule::PossessionNumbers());
    c.log = logLines(charfile::cleanXmlText(LogText()));
    c.deceased = std::find(c.log.begin(), c.log.end(), kDeathLine) != c.log.end();
    c.diceAtTable = BoundDiceOrigin::get().atTable;
    return c;
}

}  // namespace zv::share
