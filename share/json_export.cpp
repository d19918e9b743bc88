// Building the JSON document with nlohmann-json, keys in a fixed order so
// exports read well and compare in a diff.
#include "share/json_export.hpp"

#include <nlohmann/json.hpp>

#include <charconv>

#include "charfile/rank_scale.hpp"
#include "store/hex_digits.hpp"

namespace zv::share {

namespace {

using Json = nlohmann::ordered_json;

// A header text that is a whole number as that number, anything else null.
Json wholeNumberOrNull(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return nullptr;
    return value;
}

Json entries(const std::vector<ListEntry>& list, const char* numberKey) {
    Json array = Json::array();
    for (const ListEntry& entry : list) array.push_back({{"name", entry.name}, {numberKey, entry.number}});
    return array;
}

Json world(const char* type, const std::string& uwp) {
    return {{"type", type}, {"name", ""}, {"sector", ""}, {"subsector", ""}, {"hex_number", ""}, {"uwp", uwp}};
}

}  // namespace

std::string jsonDocument(const SharedCharacter& c, const std::string& date) {
    Json doc;
    doc["format"] = kJsonFormat;
    doc["date"] = date;
    doc["name"] = c.name;
    doc["noble_title"] = c.nobleTitle;
    const char* names[6] = {"strength", "dexterity", "endurance", "intelligence", "education", "social"};
    Json characteristics = Json::object();
    std::string upp;
    for (std::size_t i = 0; i < 6; ++i) {
        characteristics[names[i]] = c.characteristics[i];
        upp += Module1::Hx(c.characteristics[i]);
    }
    doc["characteristics"] = characteristics;
    doc["upp"] = upp;
    doc["age"] = wholeNumberOrNull(c.age);
    doc["apparent_age"] = wholeNumberOrNull(c.age);
    doc["college_graduate"] = c.college;
    doc["college_honors"] = c.honors;
    doc["cash"] = c.cash;
    doc["retired"] = false;
    doc["pension"] = false;
    doc["pension_amount"] = 0;
    doc["vas_member"] = c.vasMember;
    doc["psionics_trained"] = false;
    doc["home_tech_level"] = c.homeTL > 0 ? Json(c.homeTL) : Json(nullptr);
    doc["worlds"] = Json::array({world("Home", "0000000" + Module1::Hx(c.homeTL)), world("Discharge", "00000000")});

    Json career;
    career["service"] = "Zelvars";
    career["office"] = c.office;
    career["terms"] = wholeNumberOrNull(c.terms);
    career["officer"] = c.officer;
    career["rank"] = c.rank;
    career["rank_number"] = c.rankNumber;
    const auto second = charfile::vantrelRankNumber(c.officer, c.rankNumber);
    career["vantrel_rank_number"] = second ? Json(std::stoi(*second)) : Json(nullptr);
    career["academy_graduate"] = false;
    career["academy_honors"] = false;
    career["special_assignments"] = entries(c.assignments, "count");
    career["awards"] = Json::array();
    career["deceased"] = c.deceased;
    doc["career"] = career;

    doc["skills"] = entries(c.skills, "level");
    doc["possessions"] = entries(c.possessions, "count");
    doc["creation_log"] = c.log;
    // Only when true, so the export of any other character keeps its bytes.
    if (c.diceAtTable) doc["dice_rolled_at_table"] = true;
    // The texts are clean already; replacing keeps a stray byte from ever
    // turning an export into an exception.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string characterJson(store::Session& session, const std::string& date) {
    return jsonDocument(gatherCharacter(session), date);
}

}  // namespace zv::share
