// Building the three lines of the text block; the lists sort as on the
// printed record form so the two read alike.
#include "share/text_block.hpp"

#include <algorithm>

#include "print/form_values.hpp"
#include "store/hex_digits.hpp"

namespace zv::share {

namespace {

// Four blanks between the fields of the first line.
constexpr const char* kFieldGap = "    ";
constexpr const char* kNone = "none";

// "Name-number" for every entry, in the form's order.
std::vector<std::string> sortedEntries(const std::vector<ListEntry>& entries) {
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    // The number is appended before sorting, so the form's order is applied to whole "name-number"
    // texts, such as "Pilot-2".
    for (const ListEntry& entry : entries) texts.push_back(entry.name + "-" + std::to_string(entry.number));
    return print::sortedForForm(std::move(texts));
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
    // An empty list reads "none", so every line has text. The first line always has the name and
    // UPP fields, so it never reads "none".
    if (items.empty()) return kNone;
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += separator;
        text += item;
    }
    return text;
}

// Benefits read as a list of things: "Low Passage", "Low Passage x2".
std::vector<std::string> benefitTexts(const std::vector<ListEntry>& entries) {
    std::vector<std::string> texts = sortedEntries(entries);
    for (std::string& text : texts) {
        // The last dash is the one before the number, so a name with its own dash keeps it:
        // "Low-Passage-2" becomes "Low-Passage x2".
        const std::size_t dash = text.rfind('-');
        const std::string count = text.substr(dash + 1);
        text.erase(dash);
        // A count of one is dropped: "Low Passage-1" becomes "Low Passage", and "Low Passage-3"
        // becomes "Low Passage x3".
        if (count != "1") text += " x" + count;
    }
    return texts;
}

std::string firstLine(const SharedCharacter& c) {
    std::vector<std::string> fields;
    std::string who = c.name.empty() ? "Unnamed" : c.name;
    if (!c.nobleTitle.empty()) who += ", " + c.nobleTitle;
    fields.push_back(who);
    std::string upp;
    // Characteristics are appended in stored order, Strength to Social, each through Hx.
    for (int value : c.characteristics) upp += Module1::Hx(value);
    fields.push_back(upp);
    if (!c.age.empty()) fields.push_back("Age " + c.age);
    // A terms text of "1" gives "1 term"; any other, such as "3", gives "3 terms".
    if (!c.terms.empty()) fields.push_back(c.terms + (c.terms == "1" ? " term" : " terms"));
    // With both present, the office goes in parentheses after the rank; with only one, it stands
    // alone.
    if (!c.rank.empty() && !c.office.empty())
        fields.push_back(c.rank + " (" + c.office + ")");
    else if (!c.rank.empty() || !c.office.empty())
        fields.push_back(c.rank + c.office);
    if (c.deceased) fields.push_back("deceased");
    if (c.diceAtTable) fields.push_back("dice rolled at the table");
    return joined(fields, kFieldGap);
}

}  // namespace

std::string textBlock(const SharedCharacter& c) {
    std::string text = firstLine(c) + "\n";
    text += joined(sortedEntries(c.skills), ", ") + "\n";
    // For example "Cr5000; none; none" when the character has no benefits and no assignments.
    text += "Cr" + std::to_string(c.cash) + "; " + joined(benefitTexts(c.possessions), ", ") + "; " +
            joined(sortedEntries(c.assignments), ", ") + "\n";
    return text;
}

// Reads the character afresh on each call.
std::string characterTextBlock(store::Session& session) { return textBlock(gatherCharacter(session)); }

}  // namespace zv::share
