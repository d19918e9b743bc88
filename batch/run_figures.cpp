// Counting one character file into the run's figures.
#include "batch/run_figures.hpp"

#include <charconv>

namespace zv::batch {

namespace {

// Checks the length first, so a tail longer than the text gives false instead of passing an
// underflowed start to compare.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A whole number as the file writes it, or `fallback` for anything else.
long long number(const std::string& text, long long fallback = 0) {
    // std::from_chars leaves value untouched on failure, but the explicit fallback return below
    // covers that case anyway.
    long long value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12x", an empty string or a leading
    // '+' give the fallback.
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

// Characteristics are single digits 0-9 and A-F, as on the record form.
int digitValue(const std::string& text) {
    // Lower-case letters, two-character text and anything else not on the form give -1.
    if (text.size() != 1) return -1;
    const char c = text[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

FileEnd endOf(const charfile::CharacterFile& file) {
    // Death is tested first because a death log also ends with the start-over line, as the report
    // benchmark's death logs show. Each pattern needs a newline before it, so it never matches the
    // log's first line.
    if (file.logText.find("\nCharacter suffered death\n") != std::string::npos) return FileEnd::Died;
    if (file.logText.find("\nPress Roll to start over\n") != std::string::npos) return FileEnd::FailedDraft;
    return FileEnd::Completed;
}

std::string lastDuty(const std::string& logText) {
    const std::string prefix = "Assigned to ";
    std::string duty;
    size_t start = 0;
    while (start < logText.size()) {
        size_t end = logText.find('\n', start);
        if (end == std::string::npos) end = logText.size();
        const std::string line = logText.substr(start, end - start);
        // rfind at position 0 is a starts-with test. A later matching line overwrites an earlier
        // one, so the last duty wins: "Assigned to Mission" then "Assigned to Survey School" gives
        // "Mission". With no match the result is empty.
        if (line.rfind(prefix, 0) == 0) {
            const std::string what = line.substr(prefix.size());
            if (!endsWith(what, " Office") && !endsWith(what, " School") && what != "initial training") duty = what;
        }
        // When the last line has no newline, end is the size, so start becomes size + 1 and the
        // loop stops.
        start = end + 1;
    }
    return duty;
}

void RunFigures::add(const charfile::CharacterFile& file) {
    ++characters;
    const FileEnd end = endOf(file);
    // Characteristics are counted for every file, failed drafts included. A value that is not a
    // single digit is counted under -1.
    for (size_t i = 0; i < 6; ++i) ++characteristics[i][digitValue(file.digits[i])];
    if (end == FileEnd::FailedDraft) {
        ++failedDraft;
        return;
    }
    // An unreadable term count falls back to 0. From here on, only characters who entered the
    // service are counted.
    ++termsServed[static_cast<int>(number(file.terms))];
    const bool officer = file.officer == "Yes";
    ++finalRank[officer ? "Administrator" : "Service"][file.rank.empty() ? "(no rank)" : file.rank];
    for (const charfile::FileEntry& skill : file.skills) {
        ++skillHolders[skill.name];
        ++skillLevels[static_cast<int>(number(skill.number))];
    }
    if (end == FileEnd::Died) {
        ++died;
        // The year of death has not been added to the age: age 18 dies in year 1.
        ++deaths[lastDuty(file.logText)][static_cast<int>(number(file.age, 18)) - 17];
        return;
    }
    ++completed;
    // Only characters who mustered out reach cash and benefits. Died characters returned above
    // after their skills and rank were counted.
    ++cash[number(file.cash)];
    for (const charfile::FileEntry& possession : file.possessions)
        materialBenefits[possession.name] += static_cast<int>(number(possession.number, 1));
}

}  // namespace zv::batch
