// Writing the character now in the store, the header and the log as the text
// of a character file.
#pragma once

#include <string>

#include "core/result.hpp"

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::charfile {

// The whole file, with `date` as both its creation and modification date.
// Every value is cleaned of what XML cannot hold. A log that would push the
// file over kMaxFileBytes loses its oldest lines; a character too large even
// without its log, or with more than kMaxListEntries in a list, is refused
// with the reason (to follow "Could not save <file>: ").
Result<std::string> characterFileText(store::Session& session, const std::string& date);

}  // namespace zv::charfile
