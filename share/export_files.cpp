// Export files go through the same safe replacement as character files.
#include "share/export_files.hpp"

#include "charfile/safe_write.hpp"
#include "share/json_export.hpp"
#include "share/text_block.hpp"

namespace zv::share {

Status exportTextFile(const std::string& path) { return charfile::replaceFileSafely(path, characterTextBlock()); }

Status exportJsonFile(const std::string& path, const std::string& date) {
    return charfile::replaceFileSafely(path, characterJson(date));
}

}  // namespace zv::share
