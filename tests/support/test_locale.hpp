// A locale of the C library switched on for one test, as the toolkit switches
// to the user's locale at start. Built with localedef into the test's own
// folder when the machine does not have it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zv::test {

class ScopedLocale {
public:
    // Switches every category to `name` ("tr_TR.UTF-8"), building it under
    // `folder` when it is missing. Check active() before relying on it.
    ScopedLocale(const std::string& name, const std::filesystem::path& folder);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return problem_.empty(); }
    // Why the locale could not be had, for GTEST_SKIP.
    const std::string& problem() const { return problem_; }
    // The folder to pass as LOCPATH to a child process, when the locale was
    // built here; empty when the system has it.
    const std::string& localePath() const { return builtIn_; }

private:
    std::string previous_;
    std::optional<std::string> previousLocPath_;
    std::string builtIn_;
    std::string problem_;
};

}  // namespace zv::test
