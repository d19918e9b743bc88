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

int SACount() { return static_cast<int>(zv::store::assignmentRows().size()); }
std::vector<std::string> SANames() { return names(zv::store::assignmentRows()); }
std::vector<int> SANumbers() { return numbers(zv::store::assignmentRows()); }

int SkillCount() { return static_cast<int>(zv::store::skillRows().size()); }
std::vector<std::string> SkillNames() { return names(zv::store::skillRows()); }
std::vector<int> SkillNumbers() { return numbers(zv::store::skillRows()); }

int PossessionCount() { return static_cast<int>(zv::store::benefitRows().size()); }
std::vector<std::string> PossessionNames() { return names(zv::store::benefitRows()); }
std::vector<int> PossessionNumbers() { return numbers(zv::store::benefitRows()); }

}  // namespace FileModule
