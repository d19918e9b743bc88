// The element tree of a character file, built from the store, the header and
// the log, and turned into text by the identity stylesheet.
#include "charfile/character_writer.hpp"

#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "charfile/file_format.hpp"
#include "charfile/list_operations.hpp"
#include "charfile/rank_scale.hpp"
#include "charfile/xml_handles.hpp"
#include "charfile/xml_text.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/hex_digits.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv::charfile {

namespace {

// Copies the whole document and asks for indented output.
constexpr const char* kIdentityStylesheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<xsl:transform version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\" indent=\"yes\"/>"
    "<xsl:template match=\"/\"><xsl:copy-of select=\"/\"/></xsl:template>"
    "</xsl:transform>";

struct List {
    const char* element;
    const char* numberAttribute;
    std::vector<std::string> names;
    std::vector<int> numbers;
};

// Everything the file holds, read once from its sources.
struct Character {
    std::string date;
    std::string name, nobleTitle;
    std::string digits[6];
    std::string age;
    bool college = false, honors = false;
    int cash = 0;
    bool vasMember = false;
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

// Count first, then names and numbers; a list that changed in between keeps
// only the entries present in all three readings.
void readList(List& list, int count, std::vector<std::string> names, std::vector<int> numbers) {
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    n = std::min({n, names.size(), numbers.size()});
    names.resize(n);
    numbers.resize(n);
    for (auto& name : names) name = cleanXmlText(name);
    list.names = std::move(names);
    list.numbers = std::move(numbers);
}

Character gather(const std::string& date) {
    using namespace Module1;
    const HeaderPort& header = *ports().header;
    Character c;
    c.date = cleanXmlText(date);
    for (size_t i = 0; i < kCharacteristics.size(); ++i) c.digits[i] = Hx(GetInt(kCharacteristics[i].key));
    c.name = cleanXmlText(header.text(HeaderField::Name));
    c.nobleTitle = cleanXmlText(header.text(HeaderField::Nobility));
    c.age = cleanXmlText(header.text(HeaderField::Age));
    c.college = GetBool(key::kCollege);
    c.honors = c.college && GetBool(key::kHonors);
    c.cash = GetInt(key::kCash);
    c.vasMember = HasBenefit("Vantrels' Aid");
    // With no level chosen the popup shows no number, which reads as 0.
    c.homeTL = Hx(header.homeTechLevel());
    c.branch = cleanXmlText(header.text(HeaderField::Office));
    c.terms = cleanXmlText(header.text(HeaderField::Term));
    c.officer = GetBool(key::kAdministrator);
    c.rank = cleanXmlText(header.text(HeaderField::Rank));
    c.rankNumber = GetInt(key::kRank);
    readList(c.assignments, FileModule::SACount(), FileModule::SANames(), FileModule::SANumbers());
    readList(c.skills, FileModule::SkillCount(), FileModule::SkillNames(), FileModule::SkillNumbers());
    readList(c.possessions, FileModule::PossessionCount(), FileModule::PossessionNames(),
             FileModule::PossessionNumbers());
    c.log = withinLogBounds(cleanXmlText(LogText()));
    c.diceAtTable = BoundDiceOrigin::get().atTable;
    return c;
}

const char* yesNo(bool value) { return value ? "Yes" : "No"; }

xmlNode* child(xmlNode* parent, const char* name) { return xmlNewChild(parent, nullptr, xmlText(name), nullptr); }

void attr(xmlNode* node, const char* name, const std::string& value) {
    xmlNewProp(node, xmlText(name), xmlText(value));
}

void addWorld(xmlNode* worlds, const char* type, const std::string& uwp) {
    xmlNode* world = child(worlds, "world");
    attr(world, "name", "");
    attr(world, "type", type);
    attr(world, "sector", "");
    attr(world, "subsector", "");
    attr(world, "hex_number", "");
    attr(world, "UWP", uwp);
}

void addEntries(xmlNode* parent, const List& list) {
    for (std::size_t i = 0; i < list.names.size(); ++i) {
        xmlNode* entry = child(parent, list.element);
        attr(entry, "name", list.names[i]);
        attr(entry, list.numberAttribute, std::to_string(list.numbers[i]));
    }
}

XmlDoc buildDocument(const Character& c) {
    XmlDoc doc(xmlNewDoc(xmlText("1.0")));
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, xmlText("character_file"), nullptr);
    xmlDocSetRootElement(doc.get(), root);

    xmlNode* info = child(root, "file_info");
    attr(info, "schema", kSchema);
    attr(info, "creation_date", c.date);
    attr(info, "modification_date", c.date);

    xmlNode* character = child(root, "character");
    attr(character, "name", c.name);
    attr(character, "noble_title", c.nobleTitle);
    const char* digitNames[6] = {"str", "dex", "end", "int", "edu", "soc"};
    for (int i = 0; i < 6; ++i) attr(character, digitNames[i], c.digits[i]);
    attr(character, "age", c.age);
    attr(character, "apparent_age", c.age);
    attr(character, "counter_ID", "");
    attr(character, "college_grad", yesNo(c.college));
    attr(character, "college_honors", yesNo(c.honors));
    attr(character, "cash", std::to_string(c.cash));
    attr(character, "retired", "No");
    attr(character, "pension", "No");
    attr(character, "pension_amount", "0");
    attr(character, "VAS_member", yesNo(c.vasMember));
    attr(character, "psionics_trained", "No");

    xmlNode* worlds = child(character, "worlds");
    addWorld(worlds, "Home", "0000000" + c.homeTL);
    addWorld(worlds, "Discharge", "00000000");

    xmlNode* service = child(child(character, "career"), "service");
    attr(service, "name", "Zelvars");
    attr(service, "branch", c.branch);
    attr(service, "terms", c.terms);
    attr(service, "officer", yesNo(c.officer));
    attr(service, "rank", c.rank);
    attr(service, "rank_number", std::to_string(c.rankNumber));
    if (auto second = vantrelRankNumber(c.officer, c.rankNumber)) attr(service, "vantrel_rank_number", *second);
    attr(service, "academy_grad", "No");
    attr(service, "academy_honors", "No");
    addEntries(child(service, "assignments"), c.assignments);
    child(service, "awards");

    addEntries(child(character, "skills"), c.skills);
    addEntries(child(character, "possessions"), c.possessions);
    xmlNode* log = child(character, "creation_log");
    attr(log, "text", c.log);
    if (c.diceAtTable) attr(log, kDiceAtTableAttribute, "Yes");
    return doc;
}

// The document as the stylesheet writes it, or nothing when libxslt fails.
// The identity stylesheet, parsed once per process (a batch run writes
// thousands of files); null when libxslt cannot parse it.
xsltStylesheet* identitySheet() {
    static XsltSheet sheet = [] {
        XmlDoc sheetDoc(xmlReadMemory(kIdentityStylesheet, static_cast<int>(std::strlen(kIdentityStylesheet)),
                                      "identity.xsl", nullptr, XML_PARSE_NONET));
        if (!sheetDoc) return XsltSheet(nullptr);
        XsltSheet parsed(xsltParseStylesheetDoc(sheetDoc.get()));
        if (parsed) sheetDoc.release();  // the stylesheet owns it now
        return parsed;
    }();
    return sheet.get();
}

std::optional<std::string> transform(xmlDoc* doc) {
    xsltStylesheet* sheet = identitySheet();
    if (!sheet) return std::nullopt;
    XmlDoc result(xsltApplyStylesheet(sheet, doc, nullptr));
    if (!result) return std::nullopt;
    xmlChar* bytes = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&bytes, &length, result.get(), sheet) != 0 || !bytes) return std::nullopt;
    XmlText owned(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Refuses a list longer than a character file may hold.
Status checkListSizes(const Character& c) {
    const std::pair<const List*, const char*> lists[] = {
        {&c.assignments, "special assignments"}, {&c.skills, "skills"}, {&c.possessions, "possessions"}};
    for (const auto& [list, what] : lists)
        if (list->names.size() > kMaxListEntries)
            return fail("the character has " + std::to_string(list->names.size()) + " " + what + ", more than the " +
                        std::to_string(kMaxListEntries) + " a character file may hold");
    return success();
}

}  // namespace

Result<std::string> characterFileText(const std::string& date) {
    Character c = gather(date);
    if (Status lists = checkListSizes(c); !lists) return fail(lists.error());
    // Each byte taken from the log takes at least one byte from the file, so
    // one cut by the excess is enough; the second pass is only a guard.
    for (int pass = 0; pass < 3; ++pass) {
        XmlDoc doc = buildDocument(c);
        auto text = transform(doc.get());
        if (!text) return fail("the XML library could not write the character");
        if (text->size() <= kMaxFileBytes) return std::move(*text);
        if (c.log.empty()) break;
        c.log = dropLeadingBytes(c.log, text->size() - kMaxFileBytes);
    }
    return fail(std::string("the character is too large for a character file (more than ") + kMaxFileSizeText + ")");
}

}  // namespace zv::charfile
