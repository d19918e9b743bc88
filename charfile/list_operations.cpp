// The list operations over the store's row listings. A store that cannot be
// opened has been reported by the store itself; the lists then come back
// empty and the file is still written.
#include "charfile/list_operations.hpp"

#include "store/character_store.hpp"

namespace FileModule {

namespace {

using Rows = std::vector<zv::store::Entry>;

std::vector<std::string> names(const Rows& rows) {
    std::vector<std::string> result;
    result.reserve(rows.size());
    for (const auto& row : rows) result.push_back(row.name);
    return result;
}

std::vector<int> numbers(const Rows& rows) {
    std::vector<int> result;
    result.reserve(rows.size());
    for (const auto& row : rows) result.push_back(row.count);
    return result;
}

}  // namespace

int SACount(zv::store::Session& session) { return static_cast<int>(zv::store::assignmentRows(session).size()); }
std::vector<std::string> SANames(zv::store::Session& session) { return names(zv::store::assignmentRows(session)); }
std::vector<int> SANumbers(zv::store::Session& session) { return numbers(zv::store::assignmentRows(session)); }

int SkillCount(zv::store::Session& session) { return static_cast<int>(zv::store::skillRows(session).size()); }
std::vector<std::string> SkillNames(zv::store::Session& session) { return names(zv::store::skillRows(session)); }
std::vector<int> SkillNumbers(zv::store::Session& session) { return numbers(zv::store::skillRows(session)); }

int PossessionCount(zv::store::Session& session) { return static_cast<int>(zv::store::benefitRows(session).size()); }
std::vector<std::string> PossessionNames(zv::store::Session& session) { return names(zv::store::benefitRows(session)); }
std::vector<int> PossessionNumbers(zv::store::Session& session) { return numbers(zv::store::benefitRows(session)); }

}  // namespace FileModule
