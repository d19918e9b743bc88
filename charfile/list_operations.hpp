// The writer's three lists, read from the store in row order: special
// assignments, skills and possessions (material benefits). Each list has its
// count, its names and its numbers, the names and numbers index for index.
#pragma once

#include <string>
#include <vector>

namespace FileModule {

int SACount();
std::vector<std::string> SANames();
std::vector<int> SANumbers();

int SkillCount();
std::vector<std::string> SkillNames();
std::vector<int> SkillNumbers();  // the levels

int PossessionCount();
std::vector<std::string> PossessionNames();
std::vector<int> PossessionNumbers();

}  // namespace FileModule
