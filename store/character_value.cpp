// Reading the character once for everything that shows or saves it.
#include "store/character_value.hpp"

#include "core/utf8.hpp"
#include "store/characteristic_list.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/session.hpp"
#include "store/store_keys.hpp"

namespace zv::store {

CharacterValue readCharacter(Session& session) {
    using namespace Module1;
    // The header fields and the home tech level come from the header port, not from the store.
    const HeaderPort& header = *session.ports().header;
    CharacterValue c;
    for (std::size_t i = 0; i < kCharacteristics.size(); ++i)
        c.characteristics[i] = GetInt(session, kCharacteristics[i].key);
    // Every header field is read by index, cast to HeaderField, from 0 to kHeaderFieldCount - 1.
    for (std::size_t f = 0; f < kHeaderFieldCount; ++f) c.header[f] = header.text(static_cast<HeaderField>(f));
    c.college = GetBool(session, key::kCollege);
    c.honors = GetBool(session, key::kHonors);
    c.cash = GetInt(session, key::kCash);
    // Membership has no row of its own; it follows from holding this benefit.
    c.vasMember = HasBenefit(session, "Vantrels' Aid");
    c.homeTechLevel = header.homeTechLevel();
    c.administrator = GetBool(session, key::kAdministrator);
    c.rankNumber = GetInt(session, key::kRank);
    c.assignments = store::assignmentRows(session);
    c.skills = store::skillRows(session);
    c.possessions = store::benefitRows(session);
    c.log = LogText(session);
    // The dice origin comes from the session, not from the store.
    c.diceAtTable = session.diceOrigin().atTable;
    return c;
}

std::vector<std::string> entryTexts(const std::vector<store::Entry>& entries, std::size_t nameLimit) {
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const store::Entry& entry : entries) {
        std::size_t end = 0;
        // Steps one whole character at a time until nameLimit characters or the end. With npos it
        // never stops early. For example, a 30-character skill name under the limit of 24 keeps
        // its first 24.
        for (std::size_t seen = 0; end < entry.name.size() && seen < nameLimit; ++seen)
            end = nextCharacter(entry.name, end);
        texts.push_back(entry.name.substr(0, end) + "-" + std::to_string(entry.count));
    }
    return texts;
}

}  // namespace zv::store
