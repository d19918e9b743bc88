// The text of a character file, written from the character as it stands.
#include "charfile/character_writer.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "charfile/file_format.hpp"
#include "charfile/rank_scale.hpp"
#include "charfile/xml_stream.hpp"
#include "charfile/xml_text.hpp"
#include "core/ports.hpp"
#include "store/character_value.hpp"
#include "store/characteristic_list.hpp"
#include "store/hex_digits.hpp"

namespace zv::charfile {

namespace {

// Each entry's name and number sit at the same index in the two vectors; readList always pushes
// both together, and addEntries relies on the two sizes matching. `element` names each entry's
// element and `numberAttribute` names the attribute that holds its count or level.
struct List {
    const char* element;
    const char* numberAttribute;
    std::vector<std::string> names;
    std::vector<int> numbers;
};

// Everything the file holds, read once from its sources.
struct Character {
    // Written as both the creation date and the modification date.
    std::string date;
    std::string name, nobleTitle;
    std::string digits[6];
    std::string age;
    // gather sets `honors` only when `college` is also set, so a file never claims honors without
    // graduation.
    bool college = false, honors = false;
    int cash = 0;
    bool vasMember = false;
    // Appended to "0000000" to form the home world's UWP.
    std::string homeTL;
    std::string branch, terms, rank;
    bool officer = false;
    int rankNumber = 0;
    List assignments{"assignment", "number", {}, {}};
    List skills{"skill", "level", {}, {}};
    List possessions{"possession", "number", {}, {}};
    std::string log;
    bool diceAtTable = false;
};

// Appends to the list rather than replacing it. Names pass through cleanXmlText; counts are kept
// as integers and turned into text only when written.
void readList(List& list, const std::vector<store::Entry>& entries) {
    for (const store::Entry& entry : entries) {
        list.names.push_back(cleanXmlText(entry.name));
        list.numbers.push_back(entry.count);
    }
}

// Reads the character once. Every free text that ends up in an attribute passes through
// cleanXmlText first.
Character gather(store::Session& session, const std::string& date) {
    const store::CharacterValue v = store::readCharacter(session);
    Character c;
    c.date = cleanXmlText(date);
    // `digits` has six slots, one for each of the str, dex, end, int, edu and soc attributes, so
    // this loop relies on kCharacteristics holding no more than six.
    for (size_t i = 0; i < store::kCharacteristics.size(); ++i) c.digits[i] = Module1::Hx(v.characteristics[i]);
    c.name = cleanXmlText(v.text(HeaderField::Name));
    c.nobleTitle = cleanXmlText(v.text(HeaderField::Nobility));
    c.age = cleanXmlText(v.text(HeaderField::Age));
    c.college = v.college;
    c.honors = v.college && v.honors;
    c.cash = v.cash;
    c.vasMember = v.vasMember;
    // With no level chosen the popup shows no number, which reads as 0.
    c.homeTL = Module1::Hx(v.homeTechLevel);
    c.branch = cleanXmlText(v.text(HeaderField::Office));
    c.terms = cleanXmlText(v.text(HeaderField::Term));
    c.officer = v.administrator;
    c.rank = cleanXmlText(v.text(HeaderField::Rank));
    c.rankNumber = v.rankNumber;
    readList(c.assignments, v.assignments);
    readList(c.skills, v.skills);
    readList(c.possessions, v.possessions);
    c.log = withinLogBounds(cleanXmlText(v.log));
    c.diceAtTable = v.diceAtTable;
    return c;
}

// "Yes" is the same text the reader expects for the dice-at-table flag.
const char* yesNo(bool value) { return value ? "Yes" : "No"; }

// Only `type` and `UWP` carry a value; the other world attributes are written empty.
void addWorld(XmlStream& xml, const char* type, const std::string& uwp) {
    xml.open("world");
    xml.attribute("name", "");
    xml.attribute("type", type);
    xml.attribute("sector", "");
    xml.attribute("subsector", "");
    xml.attribute("hex_number", "");
    xml.attribute("UWP", uwp);
    xml.close();
}

// Writes a wrapper element with one child per entry, for example `<skills><skill name=…
// level=…/></skills>`.
void addEntries(XmlStream& xml, const char* element, const List& list) {
    xml.open(element);
    for (std::size_t i = 0; i < list.names.size(); ++i) {
        xml.open(list.element);
        xml.attribute("name", list.names[i]);
        xml.attribute(list.numberAttribute, std::to_string(list.numbers[i]));
        xml.close();
    }
    xml.close();
}

// Element order matters to parseCharacterFile. It takes file_info as the root's first child and
// character as its last child. It reads the character's first five element children as worlds,
// career, skills, possessions and log. It takes the home world as the first child of worlds, and
// the special assignments as the first child of service.
std::string writeDocument(const Character& c) {
    XmlStream xml;
    xml.open("character_file");

    xml.open("file_info");
    xml.attribute("schema", kSchema);
    xml.attribute("creation_date", c.date);
    xml.attribute("modification_date", c.date);
    xml.close();

    xml.open("character");
    xml.attribute("name", c.name);
    xml.attribute("noble_title", c.nobleTitle);
    const char* digitNames[6] = {"str", "dex", "end", "int", "edu", "soc"};
    for (int i = 0; i < 6; ++i) xml.attribute(digitNames[i], c.digits[i]);
    xml.attribute("age", c.age);
    xml.attribute("apparent_age", c.age);
    xml.attribute("counter_ID", "");
    xml.attribute("college_grad", yesNo(c.college));
    xml.attribute("college_honors", yesNo(c.honors));
    xml.attribute("cash", std::to_string(c.cash));
    xml.attribute("retired", "No");
    xml.attribute("pension", "No");
    xml.attribute("pension_amount", "0");
    xml.attribute("VAS_member", yesNo(c.vasMember));
    xml.attribute("psionics_trained", "No");

    xml.open("worlds");
    // With a one-character homeTL this gives an eight-character UWP, the same length as the
    // discharge world's.
    addWorld(xml, "Home", "0000000" + c.homeTL);
    addWorld(xml, "Discharge", "00000000");
    xml.close();

    xml.open("career");
    xml.open("service");
    xml.attribute("name", "Zelvars");
    xml.attribute("branch", c.branch);
    xml.attribute("terms", c.terms);
    xml.attribute("officer", yesNo(c.officer));
    xml.attribute("rank", c.rank);
    xml.attribute("rank_number", std::to_string(c.rankNumber));
    // Written only when vantrelRankNumber returns a value.
    if (auto second = vantrelRankNumber(c.officer, c.rankNumber)) xml.attribute("vantrel_rank_number", *second);
    xml.attribute("academy_grad", "No");
    xml.attribute("academy_honors", "No");
    // Must stay the first child of service, because the reader looks for the special assignments
    // there.
    addEntries(xml, "assignments", c.assignments);
    xml.empty("awards");
    xml.close();  // service
    xml.close();  // career

    addEntries(xml, "skills", c.skills);
    addEntries(xml, "possessions", c.possessions);
    xml.open("creation_log");
    xml.attribute("text", c.log);
    // Left out when false; the reader then gets the empty text.
    if (c.diceAtTable) xml.attribute(kDiceAtTableAttribute, "Yes");
    xml.close();
    xml.close();  // character
    xml.close();  // character_file
    return xml.text();
}

// Refuses a list longer than a character file may hold.
Status checkListSizes(const Character& c) {
    // Uses the same kMaxListEntries limit the reader enforces, so a file saved here can be opened
    // again.
    const std::pair<const List*, const char*> lists[] = {
        {&c.assignments, "special assignments"}, {&c.skills, "skills"}, {&c.possessions, "possessions"}};
    for (const auto& [list, what] : lists)
        if (list->names.size() > kMaxListEntries)
            return fail("the character has " + std::to_string(list->names.size()) + " " + what + ", more than the " +
                        std::to_string(kMaxListEntries) + " a character file may hold");
    return success();
}

}  // namespace

// Gathers the character, refuses oversized lists, then writes the document, shortening the log
// from its front if the text exceeds kMaxFileBytes.
Result<std::string> characterFileText(store::Session& session, const std::string& date) {
    Character c = gather(session, date);
    if (Status lists = checkListSizes(c); !lists) return fail(lists.error());
    // Each byte taken from the log takes at least one byte from the file, so
    // one cut by the excess is enough; the second pass is only a guard.
    for (int pass = 0; pass < 3; ++pass) {
        std::string text = writeDocument(c);
        if (text.size() <= kMaxFileBytes) return text;
        if (c.log.empty()) break;
        // For example, if the text is 120 bytes over the limit, the log loses its first 120 bytes
        // and the next pass is rewritten within the limit.
        c.log = dropLeadingBytes(c.log, text.size() - kMaxFileBytes);
    }
    // Reached when the log is already empty, or when three passes have not brought the text within
    // the limit.
    return fail(std::string("the character is too large for a character file (more than ") + kMaxFileSizeText + ")");
}

}  // namespace zv::charfile
