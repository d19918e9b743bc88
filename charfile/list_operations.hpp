// The writer's three lists, read from the store in row order: special
// assignments, skills and possessions (material benefits). Each list has its
// count, its names and its numbers, the names and numbers index for index.
#pragma once

#include <string>
#include <vector>

namespace zv {
class Session;
}  // namespace zv

namespace FileModule {

int SACount(zv::Session& session);
std::vector<std::string> SANames(zv::Session& session);
std::vector<int> SANumbers(zv::Session& session);

int SkillCount(zv::Session& session);
std::vector<std::string> SkillNames(zv::Session& session);
std::vector<int> SkillNumbers(zv::Session& session);  // the levels

int PossessionCount(zv::Session& session);
std::vector<std::string> PossessionNames(zv::Session& session);
std::vector<int> PossessionNumbers(zv::Session& session);

}  // namespace FileModule
