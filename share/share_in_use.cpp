// The sharing functions on the session in use, for callers not yet given
// their session; each hands the call to the function that takes it.
#include "share/json_export.hpp"
#include "share/random_name.hpp"
#include "share/shared_character.hpp"
#include "share/text_block.hpp"
#include "store/session.hpp"

using zv::Sex;
using zv::share::SharedCharacter;

std::optional<std::string> zv::share::randomName(Sex sex) { return zv::share::randomName(zv::session(), sex); }
std::string zv::share::characterTextBlock() { return zv::share::characterTextBlock(zv::session()); }
std::string zv::share::characterJson(const std::string& date) { return zv::share::characterJson(zv::session(), date); }
