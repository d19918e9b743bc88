// The batch generator's command line: what it accepts, how it reads it, and
// the output folder it checks (or creates) before anything is written.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/output_formats.hpp"
#include "core/result.hpp"

namespace zv::batch {

// The name of the file that tries whether the output folder takes files,
// followed by the process id; a run killed at that moment leaves it behind.
inline constexpr std::string_view kProbePrefix = ".zelvars-batch-probe-";

// The most characters one run makes: well past any game night, and low enough
// that a mistyped count cannot fill a disk.
inline constexpr int kMaxCount = 1'000'000;

struct BatchOptions {
    int count = 0;
    std::string outDir;
    std::optional<std::uint64_t> seed;  // random when absent
    std::optional<std::string> date;    // today's short date when absent
    bool pdf = false;
    bool help = false;                  // --help: print the usage and do nothing else
    int jobs = 1;                       // workers; the command line's default is the number of cores
    OutputFormats formats;              // --format; the character file alone when absent
    std::optional<std::string> rules;   // another rules database; the shipped one when absent
    std::optional<std::string> report;  // an HTML page about the run, when given
    bool replace = false;               // --replace: an earlier run's character files are removed first
    std::optional<std::string> dice;    // a file of the first character's own dice
    std::vector<int> diceRead;          // its dice, once checked
};

// The most workers one run starts.
inline constexpr int kMaxJobs = 256;

// What refused arguments: their wording (the usage is shown after the
// message) or a file they name that is unusable (the message alone).
enum class ArgumentFault { Wording, File };

using ParsedArguments = Result<BatchOptions, ArgumentFault>;

// Reads the arguments after the program's name. Touches no file.
ParsedArguments parseArguments(const std::vector<std::string>& args);

// The dice of a --dice file: whole numbers 1 to 6, one a line or separated
// by any white space. A failure names the file and, for a bad die, its line.
Result<std::vector<int>> readDiceFile(const std::string& path);

// The usage text, ending in a line break.
std::string usage();

// Makes sure `dir` is a folder this run can write files into, creating it
// (and its missing parents) when needed. On failure removes whatever folders
// it created.
Status prepareOutputFolder(const std::string& dir);

// A file the report page must never replace, and what it is ("the rules
// database"), for the message that refuses it.
struct GuardedFile {
    std::string path;
    std::string what;
};

// How every report page begins: an existing file that begins otherwise is
// not an earlier run's page, and is never replaced by one.
inline constexpr std::string_view kReportPageHead =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Zelvars batch run ";

// Whether the report page can go at `file`: its folder exists and takes files
// (or is the output folder `outDir`, checked when it is made); the name is
// not a folder, none of `guarded`, no name the run writes its characters
// under, and either free or an earlier run's page. Leaves nothing behind.
Status checkReportPath(const std::string& file, const std::string& outDir, const std::vector<GuardedFile>& guarded);

// Whether `name` is one this program's runs write in an output folder: a
// character's file ("character-0001.vcr3", ".json", ".txt", ".pdf"), one of
// them in progress ("character-0001.vcr3.part-<pid>") or the write probe.
bool isRunFileName(std::string_view name);

// The process that left `name` behind, when it is one of a run's files in
// progress or its write probe; nothing for any other name, so a sweep of
// leftovers never touches what somebody else put in the folder.
std::optional<pid_t> runLeftoverOwner(std::string_view name);

// The character files an earlier run left in `dir` (character-0001.vcr3 and
// on, with their .json, .txt and .pdf), by name; links and anything else
// are not the run's and are left out.
std::vector<std::string> earlierRunFiles(const std::string& dir);

// "character-0001" for index 1 of a run of `count`: as many digits as the
// count needs, and never fewer than four.
std::string characterStem(int index, int count);

}  // namespace zv::batch
