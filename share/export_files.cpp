// Export files go through the same safe replacement as character files.
#include "share/export_files.hpp"

#include "charfile/safe_write.hpp"
#include "share/json_export.hpp"
#include "share/text_block.hpp"
#include "store/session.hpp"

namespace zv::share {

Status exportTextFile(store::Session& session, const std::string& path) {
    return charfile::replaceFileSafely(path, characterTextBlock(session));
}

Status exportJsonFile(store::Session& session, const std::string& path, const std::string& date) {
    return charfile::replaceFileSafely(path, characterJson(session, date));
}

}  // namespace zv::share
