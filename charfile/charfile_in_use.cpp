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
