// The character file's functions on the session in use, for the window's
// callers not yet given their session; each hands the call to the function
// that takes it.
#include "charfile/character_writer.hpp"
#include "store/session.hpp"

zv::Result<std::string> zv::charfile::characterFileText(const std::string& date) {
    return zv::charfile::characterFileText(zv::session(), date);
}
