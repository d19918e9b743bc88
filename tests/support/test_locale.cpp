// Switching the C library's locale for a test, building it first if needed.
#include "tests/support/test_locale.hpp"

#include <clocale>
#include <cstdlib>

namespace zv::test {

namespace fs = std::filesystem;

ScopedLocale::ScopedLocale(const std::string& name, const fs::path& folder) {
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (const char* path = std::getenv("LOCPATH")) previousLocPath_ = path;
    if (std::setlocale(LC_ALL, name.c_str())) return;

    // "tr_TR.UTF-8" is built from the source "tr_TR" and the charmap "UTF-8".
    const std::string::size_type dot = name.find('.');
    const std::string source = name.substr(0, dot);
    const std::string charmap = dot == std::string::npos ? "UTF-8" : name.substr(dot + 1);
    if (!fs::exists(fs::path("/usr/share/i18n/locales") / source)) {
        problem_ = name + " is not installed and its source is missing (Debian package \"locales\")";
        return;
    }
    const fs::path built = folder / "locales";
    fs::create_directories(built);
    // localedef exits 1 on mere warnings; whether setlocale takes it decides.
    const std::string command =
        "localedef -i '" + source + "' -f '" + charmap + "' '" + (built / name).string() + "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    setenv("LOCPATH", built.c_str(), 1);
    if (std::setlocale(LC_ALL, name.c_str())) {
        builtIn_ = built.string();
        return;
    }
    problem_ = name + " is not installed and localedef could not build it";
    if (previousLocPath_)
        setenv("LOCPATH", previousLocPath_->c_str(), 1);
    else
        unsetenv("LOCPATH");
}

ScopedLocale::~ScopedLocale() {
    if (previousLocPath_)
        setenv("LOCPATH", previousLocPath_->c_str(), 1);
    else
        unsetenv("LOCPATH");
    std::setlocale(LC_ALL, previous_.c_str());
}

}  // namespace zv::test
