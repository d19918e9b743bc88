// Reading the command line and checking the output folder.
#include "batch/batch_options.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "store/unique_fd.hpp"

namespace zv::batch {

namespace {

// A whole decimal number with nothing before or after it: no sign, no
// blanks, no "1e3". nullopt for anything else, including overflow.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool looksNegative(const std::string& text) {
    return text.size() > 1 && text[0] == '-' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

std::string countError(const std::string& text) {
    if (looksNegative(text) || text == "0") return "--count must be at least 1, not " + text;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "--count must be at most " + std::to_string(kMaxCount) + ", not " + text;
    return "--count needs a whole number, not " + inQuotes(text);
}

// Writes a file to be sure: permissions alone say nothing when running as
// root, and a read-only mount or a system folder refuses anyway.
Status probeWrite(const std::string& dir) {
    const std::string probe =
        (std::filesystem::path(dir) / (std::string(kProbePrefix) + std::to_string(getpid()))).string();
    UniqueFd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd) return fail("--out: cannot write in the folder " + inQuotes(dir) + ": " + std::strerror(errno));
    fd.reset();
    ::unlink(probe.c_str());
    return success();
}

}  // namespace

std::string usage() {
    return "usage: zelvars-batch --count N --out DIR [--seed S] [--date TEXT] [--jobs N]\n"
           "                     [--format vcr3,json,txt] [--pdf]\n"
           "                     [--rules FILE] [--report FILE.html]\n"
           "  --count N    how many characters to make (1 to " +
           std::to_string(kMaxCount) +
           ")\n"
           "  --out DIR    folder for character-0001.vcr3 and on; made if missing\n"
           "  --seed S     makes the run repeatable (a whole number); random when left out\n"
           "  --date TEXT  the date written into the files (default: today, short form)\n"
           "  --jobs N     characters made at once (1 to " +
           std::to_string(kMaxJobs) +
           "; default: the number of cores)\n"
           "  --format F   the files each character gets, any of vcr3 (character file),\n"
           "               json and txt (text block), separated by commas; default vcr3\n"
           "  --pdf        also write each character's record form, character-0001.pdf and on\n"
           "  --rules FILE run on this rules database instead of the shipped one\n"
           "  --report FILE.html  also write one page of figures and charts about the run\n"
           "  --version    show the program's version\n"
           "  --help       show this text\n";
}

ParsedArguments parseArguments(const std::vector<std::string>& args) {
    BatchOptions options;
    bool haveCount = false, haveOut = false, haveSeed = false, haveDate = false, haveJobs = false, haveFormat = false,
         haveRules = false, haveReport = false;
    options.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxJobs)));

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // The value of an option, given at most once: written as
        // --name=value or as the next argument.
        auto take = [&](bool& seen, std::string& into) -> Status {
            if (seen) return fail(name + " is given twice");
            seen = true;
            if (inlineValue) {
                into = *inlineValue;
                return success();
            }
            if (i + 1 >= args.size()) return fail(name + " needs a value");
            into = args[++i];
            return success();
        };

        std::string text;
        if (name == "--help" || name == "-h") {
            options.help = true;
            return options;
        } else if (name == "--count") {
            if (const Status taken = take(haveCount, text); !taken) return fail(taken.error());
            const auto count = wholeNumber<int>(text);
            if (!count || *count < 1 || *count > kMaxCount) return fail(countError(text));
            options.count = *count;
        } else if (name == "--out") {
            if (const Status taken = take(haveOut, text); !taken) return fail(taken.error());
            if (text.empty()) return fail("--out needs a folder, not the empty text");
            options.outDir = text;
        } else if (name == "--seed") {
            if (const Status taken = take(haveSeed, text); !taken) return fail(taken.error());
            const auto seed = wholeNumber<std::uint64_t>(text);
            if (!seed) return fail("--seed needs a whole number from 0 to 18446744073709551615, not " + inQuotes(text));
            options.seed = *seed;
        } else if (name == "--date") {
            if (const Status taken = take(haveDate, text); !taken) return fail(taken.error());
            if (text.empty()) return fail("--date needs a text, not the empty text");
            options.date = text;
        } else if (name == "--format") {
            if (const Status taken = take(haveFormat, text); !taken) return fail(taken.error());
            const Result<OutputFormats> formats = parseFormats(text);
            if (!formats) return fail(formats.error());
            options.formats = formats.value();
        } else if (name == "--jobs") {
            if (const Status taken = take(haveJobs, text); !taken) return fail(taken.error());
            const auto jobs = wholeNumber<int>(text);
            if (!jobs || *jobs < 1 || *jobs > kMaxJobs)
                return fail("--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) + ", not " +
                            inQuotes(text));
            options.jobs = *jobs;
        } else if (name == "--rules") {
            if (const Status taken = take(haveRules, text); !taken) return fail(taken.error());
            if (text.empty()) return fail("--rules needs a file, not the empty text");
            options.rules = text;
        } else if (name == "--report") {
            if (const Status taken = take(haveReport, text); !taken) return fail(taken.error());
            if (text.empty()) return fail("--report needs a file, not the empty text");
            options.report = text;
        } else if (name == "--pdf" && !inlineValue) {
            options.pdf = true;
        } else if (name.rfind("-", 0) == 0) {
            return fail("unknown option " + inQuotes(args[i]));
        } else {
            return fail("unexpected argument " + inQuotes(args[i]));
        }
    }
    if (!haveCount) return fail("--count is missing");
    if (!haveOut) return fail("--out is missing");
    return options;
}

Status prepareOutputFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path folder = dir;
    std::error_code error;

    const fs::file_status found = fs::status(folder, error);
    if (found.type() == fs::file_type::not_found) {
        // The outermost folder this call creates, so a failure can take it
        // away. Only names where nothing is, not even a dangling link: what
        // the user made is never removed.
        fs::path created;
        std::error_code ignored;
        for (fs::path p = fs::absolute(folder, ignored); !p.empty(); p = p.parent_path()) {
            if (fs::symlink_status(p, ignored).type() != fs::file_type::not_found) break;
            created = p;
            if (p == p.parent_path()) break;
        }
        fs::create_directories(folder, error);
        if (error) {
            // The reason is taken before the clean-up can overwrite it.
            const std::string reason = error.message();
            if (!created.empty()) fs::remove_all(created, ignored);
            return fail("--out: cannot create the folder " + inQuotes(dir) + ": " + reason);
        }
        Status writable = probeWrite(dir);
        if (!writable && !created.empty()) fs::remove_all(created, ignored);
        return writable;
    }
    if (error) return fail("--out: cannot use the folder " + inQuotes(dir) + ": " + error.message());
    if (found.type() != fs::file_type::directory) return fail("--out: " + inQuotes(dir) + " is not a folder");
    return probeWrite(dir);
}

Status checkReportPath(const std::string& file, const std::string& outDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(file, error)) return fail("--report: " + inQuotes(file) + " is a folder, not a file");
    fs::path parent = fs::path(file).parent_path();
    if (parent.empty()) parent = ".";
    if (fs::weakly_canonical(parent, error) == fs::weakly_canonical(outDir, error)) return success();
    if (!fs::is_directory(parent, error))
        return fail("--report: no folder " + inQuotes(parent.string()) + " for the page");
    return success();
}

std::string characterStem(int index, int count) {
    const size_t width = std::max<size_t>(4, std::to_string(count).size());
    std::string number = std::to_string(index);
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return "character-" + number;
}

}  // namespace zv::batch
