// The rules file chosen with --rules, checked the way the run will read it:
// the same immutable opening, then every table and value the rules use.
#include "batch/rules_check.hpp"

#include <filesystem>
#include <system_error>

#include "rules/rules_validation.hpp"

namespace zv::batch {

Status checkRulesFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string named = "--rules \"" + path + "\"";
    std::error_code error;
    if (!fs::exists(path, error)) return fail(named + ": no such file");
    if (fs::is_directory(path, error)) return fail(named + ": is a folder, not a rules database");
    if (const Status usable = rules::checkRulesFile(path); !usable) return fail(named + ": " + usable.error());
    return success();
}

}  // namespace zv::batch
