// The figures of a batch run's report, counted from the character files the
// run wrote (read back after each one), so the report and the files agree.
#pragma once

#include <array>
#include <map>
#include <string>

#include "charfile/character_reader.hpp"

namespace zv::batch {

struct RunFigures {
    int characters = 0;
    int completed = 0;
    int died = 0;
    int failedDraft = 0;
    std::map<int, int> termsServed;  // terms -> characters who entered the service
    // ladder ("Administrator" or "Service") -> rank title -> characters
    std::map<std::string, std::map<std::string, int>> finalRank;
    std::map<long long, int> cash;                // cash in hand -> characters who mustered out
    std::map<std::string, int> materialBenefits;  // possession -> how many in all
    std::map<std::string, int> skillHolders;      // skill -> characters holding it
    std::map<int, int> skillLevels;               // level -> skill entries at that level
    // duty -> year of service in which the character died -> deaths
    std::map<std::string, std::map<int, int>> deaths;
    // characteristic (0 Str … 5 Soc) -> value -> characters
    std::array<std::map<int, int>, 6> characteristics;

    // Adds one written character.
    void add(const charfile::CharacterFile& file);
};

// How a character file's career ended, read from its creation log.
enum class FileEnd { Completed, Died, FailedDraft };
FileEnd endOf(const charfile::CharacterFile& file);

// The duty of the year the character died in: the last "Assigned to" line of
// the log that names a duty rather than an office, a school or training.
std::string lastDuty(const std::string& logText);

}  // namespace zv::batch
