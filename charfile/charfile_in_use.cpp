// The character file's functions on the session in use, for callers not yet
// given their session; each hands the call to the function that takes it.
#include "charfile/character_writer.hpp"
#include "charfile/list_operations.hpp"
#include "charfile/save_character.hpp"
#include "store/session.hpp"

using zv::Result;
using zv::Status;

Result<std::string> zv::charfile::characterFileText(const std::string& date) {
    return zv::charfile::characterFileText(zv::session(), date);
}
std::string zv::charfile::defaultFileName() { return zv::charfile::defaultFileName(zv::session()); }
Status zv::charfile::saveCharacter(const std::string& path, const std::string& date) {
    return zv::charfile::saveCharacter(zv::session(), path, date);
}
int FileModule::SACount() { return FileModule::SACount(zv::session()); }
std::vector<std::string> FileModule::SANames() { return FileModule::SANames(zv::session()); }
std::vector<int> FileModule::SANumbers() { return FileModule::SANumbers(zv::session()); }
int FileModule::SkillCount() { return FileModule::SkillCount(zv::session()); }
std::vector<std::string> FileModule::SkillNames() { return FileModule::SkillNames(zv::session()); }
std::vector<int> FileModule::SkillNumbers() { return FileModule::SkillNumbers(zv::session()); }
int FileModule::PossessionCount() { return FileModule::PossessionCount(zv::session()); }
std::vector<std::string> FileModule::PossessionNames() { return FileModule::PossessionNames(zv::session()); }
std::vector<int> FileModule::PossessionNumbers() { return FileModule::PossessionNumbers(zv::session()); }
