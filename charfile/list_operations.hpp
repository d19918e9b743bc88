// The writer's three lists, read from the store in row order: special
// assignments, skills and possessions (material benefits). Each list has its
// count, its names and its numbers, the names and numbers index for index.
#pragma once

#include <string>
#include <vector>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace FileModule {

int SACount(zv::store::Session& session);
std::vector<std::string> SANames(zv::store::Session& session);
std::vector<int> SANumbers(zv::store::Session& session);

int SkillCount(zv::store::Session& session);
std::vector<std::string> SkillNames(zv::store::Session& session);
std::vector<int> SkillNumbers(zv::store::Session& session);  // the levels

int PossessionCount(zv::store::Session& session);
std::vector<std::string> PossessionNames(zv::store::Session& session);
std::vector<int> PossessionNumbers(zv::store::Session& session);

}  // namespace FileModule
