// Reading the command line and checking the output folder.
#include "batch/batch_options.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "charfile/file_format.hpp"
#include "store/unique_fd.hpp"

namespace zv::batch {

namespace {

// A whole decimal number with nothing before or after it: no sign, no
// blanks, no "1e3". nullopt for anything else, including overflow.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& text) {
    // Checking the digits first rejects "+5", " 5" and "-0", which from_chars would read in part
    // or in whole; empty text fails here too.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for Number, e.g. "3000000000" for int, comes back as result_out_of_range
    // and is refused rather than wrapped.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// True for "-3" and "-0", false for "-" alone or "-x", so only a minus sign followed by digits
// gets the "at least 1" message.
bool looksNegative(const std::string& text) {
    return text.size() > 1 && text[0] == '-' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// Picks the message for a refused count: "0" or "-3" is too small; any other all-digit text gets
// the upper-bound message, as for a count past kMaxCount or "99999999999", which overflows int;
// anything else, e.g. "ten" or "5x", is quoted as not a whole number.
std::string countError(const std::string& text) {
    if (looksNegative(text) || text == "0") return "--count must be at least 1, not " + text;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "--count must be at most " + std::to_string(kMaxCount) + ", not " + text;
    return "--count needs a whole number, not " + inQuotes(text);
}

// Writes a file, and a byte into it, to be sure: permissions alone say
// nothing when running as root, a read-only mount or a system folder refuses
// anyway, and a full disk still makes empty files but refuses their content.
Status probeWrite(const std::string& dir, const char* option = "--out") {
    // The probe is named after this process's id, and O_EXCL makes the open fail rather than reuse
    // a file already of that name.
    const std::string probe =
        (std::filesystem::path(dir) / (std::string(kProbePrefix) + std::to_string(getpid()))).string();
    store::UniqueFd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd)
        return fail(std::string(option) + ": cannot write in the folder " + inQuotes(dir) + ": " +
                    std::strerror(errno));
    // fsync forces the byte to disk, so a full disk fails here instead of later; errno is saved at
    // once, because closing and unlinking may change it.
    const bool wrote = ::write(fd.get(), "z", 1) == 1 && ::fsync(fd.get()) == 0;
    const int error = errno;
    // The descriptor is closed before the unlink, and the probe is removed whether or not the
    // write succeeded.
    fd.reset();
    ::unlink(probe.c_str());
    if (!wrote)
        return fail(std::string(option) + ": cannot write in the folder " + inQuotes(dir) + ": " +
                    std::strerror(error));
    return success();
}

// Takes "character-<digits><extension>" off the front of `name`, for an
// extension a run writes; false (and `name` as it was) otherwise.
bool takeCharacterFile(std::string_view& name) {
    // For "character-0012.pdf.part-77" the digits end at index 4, ".pdf" matches, and `name` is
    // left as ".part-77"; for "character-0012.txt" it is left empty.
    constexpr std::string_view prefix = "character-";
    if (!name.starts_with(prefix)) return false;
    std::string_view rest = name.substr(prefix.size());
    const size_t digits = rest.find_first_not_of("0123456789");
    // Zero means no digit follows the prefix; npos means the name ends in digits with no extension
    // after them.
    if (digits == 0 || digits == std::string_view::npos) return false;
    rest.remove_prefix(digits);
    for (const std::string_view extension : {std::string_view(charfile::kExtension), std::string_view(".json"),
                                             std::string_view(".txt"), std::string_view(".pdf")}) {
        if (rest.starts_with(extension)) {
            name = rest.substr(extension.size());
            return true;
        }
    }
    return false;
}

// Whether `file` is a regular file that begins as a report page does. Opened
// without blocking, so a pipe named like a report cannot stall the check.
bool isEarlierReport(const std::string& file) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and fstat checks the
    // descriptor already open, so the file checked is the file read.
    store::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::string head(kReportPageHead.size(), '\0');
    size_t done = 0;
    // Short reads are retried until the head is full; end of file first (n == 0) means the file is
    // shorter than a report's head and so is not one.
    while (done < head.size()) {
        const ssize_t n = ::read(fd.get(), head.data() + done, head.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return head == kReportPageHead;
}

}  // namespace

// Built on each call so the stated limits always match kMaxCount and kMaxJobs.
std::string usage() {
    return "usage: zelvars-batch --count N --out DIR [--seed S] [--date TEXT] [--jobs N]\n"
           "                     [--format vcr3,json,txt] [--pdf]\n"
           "                     [--rules FILE] [--report FILE.html] [--dice FILE]\n"
           "                     [--replace]\n"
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
           "  --dice FILE  the first character's dice rolled by hand: 1 to 6 each, one a line\n"
           "               or separated by spaces; when they run out its seeded dice go on\n"
           "  --replace    remove the character files an earlier run left in --out first\n"
           "  --version    show the program's version\n"
           "  --help       show this text\n";
}

// Stops at the first error, in argument order: "--count x --help" fails on the count, while
// "--count 5 --help" returns help at once, skipping the checks for the required options.
ParsedArguments parseArguments(const std::vector<std::string>& args) {
    BatchOptions options;
    bool haveCount = false, haveOut = false, haveSeed = false, haveDate = false, haveJobs = false, haveFormat = false,
         haveRules = false, haveReport = false, haveDice = false;
    // hardware_concurrency may return 0 when unknown; the clamp then gives one job, and a
    // many-core machine is capped at kMaxJobs.
    options.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxJobs)));

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, at the first '=': "--date=a=b" gives the
        // value "a=b", while "-h=x" stays whole and is reported as unknown.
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
            // Any value of std::uint64_t is accepted, 0 included.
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
        } else if (name == "--dice") {
            if (const Status taken = take(haveDice, text); !taken) return fail(taken.error());
            if (text.empty()) return fail("--dice needs a file, not the empty text");
            options.dice = text;
        } else if (name == "--pdf" && !inlineValue) {
            options.pdf = true;
        } else if (name == "--replace" && !inlineValue) {
            options.replace = true;
        } else if (name.rfind("-", 0) == 0) {
            return fail("unknown option " + inQuotes(args[i]));
        } else {
            return fail("unexpected argument " + inQuotes(args[i]));
        }
    }
    // The required options are checked only after the whole list has been read, so they may come
    // in any order.
    if (!haveCount) return fail("--count is missing");
    if (!haveOut) return fail("--out is missing");
    return options;
}

// Dice are whitespace-separated words on any number of lines. Each must be one character from '1'
// to '6', so "10" or "06" fails, naming its line, counted from 1.
Result<std::vector<int>> readDiceFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("the dice file " + inQuotes(path) + " cannot be read: " + std::strerror(errno));
    // A paper character's dice run to a few hundred; the bound keeps a wrong
    // file (a disk image, say) from being read whole.
    constexpr std::size_t kMaxDice = 100'000;
    std::vector<int> dice;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (word.size() != 1 || word[0] < '1' || word[0] > '6')
                return fail("the dice file " + inQuotes(path) + " has " + inQuotes(word) + " on line " +
                            std::to_string(number) + ": each die is a number from 1 to 6");
            // The bound is checked before appending, so a file holds at most kMaxDice dice and the
            // next one fails.
            if (dice.size() == kMaxDice)
                return fail("the dice file " + inQuotes(path) + " holds more than " + std::to_string(kMaxDice) +
                            " dice");
            dice.push_back(word[0] - '0');
        }
    }
    // End of file leaves only eofbit and failbit set; badbit marks a real read error.
    if (in.bad()) return fail("the dice file " + inQuotes(path) + " cannot be read: " + std::strerror(errno));
    // An empty file, or one of blanks and empty lines, fails here.
    if (dice.empty()) return fail("the dice file " + inQuotes(path) + " holds no dice");
    return dice;
}

// fs::status follows links, so a link to a folder counts as a folder and a dangling link counts as
// missing.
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
        // Walks up from the absolute path to the outermost missing name: with /home/u/runs present
        // and "/home/u/runs/x/y" asked for, y and then x are missing, runs stops the walk, and a
        // failure removes /home/u/runs/x with all below it.
        for (fs::path p = fs::absolute(folder, ignored); !p.empty(); p = p.parent_path()) {
            if (fs::symlink_status(p, ignored).type() != fs::file_type::not_found) break;
            created = p;
            // The root is its own parent, so the walk ends there even if nothing above was found.
            if (p == p.parent_path()) break;
        }
        fs::create_directories(folder, error);
        if (error) {
            // The reason is taken before the clean-up can overwrite it.
            const std::string reason = error.message();
            if (!created.empty()) fs::remove_all(created, ignored);
            return fail("--out: cannot create the folder " + inQuotes(dir) + ": " + reason);
        }
        // A folder just made is probed as well; if it cannot be written, the folders this call
        // made are removed before the failure is returned.
        Status writable = probeWrite(dir);
        if (!writable && !created.empty()) fs::remove_all(created, ignored);
        return writable;
    }
    // An error other than not-found, e.g. no permission to search a parent, fails without creating
    // anything.
    if (error) return fail("--out: cannot use the folder " + inQuotes(dir) + ": " + error.message());
    if (found.type() != fs::file_type::directory) return fail("--out: " + inQuotes(dir) + " is not a folder");
    return probeWrite(dir);
}

// Keeps regular files that are not links, named "character-", four or more digits, and one listed
// extension after the first dot. Index 10 is the prefix's length. "character-0001.txt" counts;
// "character-1.txt" has too few digits and "character-0001.txt.bak" has the wrong extension. A
// folder that cannot be opened gives an empty list.
std::vector<std::string> earlierRunFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("character-") || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        const size_t dot = name.find('.');
        const std::string digits = name.substr(10, dot == std::string::npos ? std::string::npos : dot - 10);
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
        if (digits.size() < 4 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (extension == charfile::kExtension || extension == ".json" || extension == ".txt" || extension == ".pdf")
            names.push_back(name);
    }
    // Sorted by name, so equal-width numbers come out in run order.
    std::sort(names.begin(), names.end());
    return names;
}

// The page's folder ("." for a bare file name) is compared with --out after both are made
// canonical; outside --out it must exist and pass the same write probe as --out.
Status checkReportPath(const std::string& file, const std::string& outDir, const std::vector<GuardedFile>& guarded) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(file, error)) return fail("--report: " + inQuotes(file) + " is a folder, not a file");
    fs::path parent = fs::path(file).parent_path();
    if (parent.empty()) parent = ".";
    const bool inOutputFolder = fs::weakly_canonical(parent, error) == fs::weakly_canonical(outDir, error);
    if (!inOutputFolder) {
        if (!fs::is_directory(parent, error))
            return fail("--report: no folder " + inQuotes(parent.string()) + " for the page");
        if (const Status writable = probeWrite(parent.string(), "--report"); !writable) return writable;
    }

    const fs::path target = fs::weakly_canonical(file, error);
    // Each guarded file, e.g. the rules database, is compared canonically, so "./x" and "x" clash;
    // guards with an empty path are skipped.
    for (const GuardedFile& guard : guarded) {
        std::error_code ignored;
        if (!guard.path.empty() && fs::weakly_canonical(guard.path, ignored) == target)
            return fail("--report: " + inQuotes(file) + " is " + guard.what + "; the page needs a file of its own");
    }
    // Inside the output folder, names like "character-0001.txt" or a run's leftover probe are
    // refused, since the run may write or remove them.
    if (inOutputFolder && isRunFileName(fs::path(file).filename().string()))
        return fail("--report: " + inQuotes(file) +
                    " is a name the run writes its characters under; the page needs a name of its own");
    // Anything already there (a dangling link too) is replaced only when an
    // earlier run wrote it as its page.
    if (fs::symlink_status(file, error).type() != fs::file_type::not_found && !isEarlierReport(file))
        return fail("--report: " + inQuotes(file) +
                    " is already there and is not a page an earlier run wrote; name a new file, or move it away "
                    "first");
    return success();
}

// A character file with nothing after its extension, or any leftover name that carries a process
// id.
bool isRunFileName(std::string_view name) {
    std::string_view rest = name;
    if (takeCharacterFile(rest) && rest.empty()) return true;
    return runLeftoverOwner(name).has_value();
}

// "character-0003.txt.part-4242" yields 4242, as does kProbePrefix followed by "4242". Empty
// digits, trailing text, overflow, zero or "-5" (from_chars takes the sign, and pid <= 0 refuses
// it) give nullopt.
std::optional<pid_t> runLeftoverOwner(std::string_view name) {
    constexpr std::string_view part = ".part-";
    std::string_view digits = name;
    if (digits.starts_with(kProbePrefix)) {
        digits.remove_prefix(kProbePrefix.size());
    } else if (takeCharacterFile(digits) && digits.starts_with(part)) {
        digits.remove_prefix(part.size());
    } else {
        return std::nullopt;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

// The width is at least four, or the digit count of `count`: index 7 gives "character-0007" for a
// count of 50 and "character-00007" for 12345; an index wider than that is not cut.
std::string characterStem(int index, int count) {
    const size_t width = std::max<size_t>(4, std::to_string(count).size());
    std::string number = std::to_string(index);
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return "character-" + number;
}

}  // namespace zv::batch
