// Shared ground for the batch generator's tests: the creation log's line forms
// as patterns over the rules database's names, and a replay of a log that
// works out what the character must hold at its end.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zv::test::batch {

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Every line form of the creation log. A form is fixed text with named slots
// in braces; a slot takes one value of its set (names come from the rules
// database, so a line with a name the rules do not know does not match).
class LineForms {
public:
    explicit LineForms(const std::filesystem::path& rules) {
        auto numbers = [](int from, int to) {
            std::set<std::string> set;
            for (int i = from; i <= to; ++i) set.insert(std::to_string(i));
            return set;
        };
        slots_["digit"] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"};
        slots_["code"] = {"Str", "Dex", "End", "Int", "Edu", "Soc"};
        slots_["aging code"] = {"Str", "Dex", "End", "Int"};
        slots_["age"] = numbers(18, 120);
        slots_["term"] = numbers(0, 8);
        slots_["assignment"] = numbers(0, 4);
        slots_["college gain"] = numbers(1, 5);
        slots_["office"] = {"Survey",        "Communications", "Exploration",       "Administration",
                            "Detached Duty", "Operations",     "Technical Services"};
        slots_["duty"] = {"Base", "Routine", "Training", "Mission", "War Mission", "Special Mission"};

        sqlite3* db = nullptr;
        sqlite3_open_v2(rules.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        auto fill = [&](const char* slot, const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                slots_[slot].insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        };
        // A skill is any name the rules list as a skill or that a table hands
        // out as one (characteristic gains aside).
        fill("skill", "SELECT Name FROM Skills");
        fill("skill", "SELECT Skill FROM ZelvarSkills WHERE Skill NOT LIKE '+%'");
        fill("skill", "SELECT Skill FROM Schools WHERE Skill NOT LIKE '+%'");
        fill("school", "SELECT School FROM SchoolAssignment");
        fill("rank title", "SELECT Title FROM Ranks");
        fill("noble title", "SELECT Male FROM Nobility UNION SELECT Female FROM Nobility");
        fill("benefit", "SELECT Benefit FROM Material WHERE Benefit NOT LIKE '+%' AND Benefit NOT IN ('Blade', 'Gun')");
        fill("cash", "SELECT Benefit FROM Cash");
        fill("weapon", "SELECT Blade FROM Blades UNION SELECT Gun FROM Guns");
        sqlite3_close(db);
    }

    const std::set<std::string>& names(const std::string& slot) const { return slots_.at(slot); }

    bool matches(const std::string& line) const {
        for (const char* form : kForms)
            if (matchFrom(line, 0, form)) return true;
        return false;
    }

private:
    static constexpr const char* kForms[] = {
        // New character
        "Age={age}",
        "Strength={digit}",
        "Dexterity={digit}",
        "Endurance={digit}",
        "Intelligence={digit}",
        "Education={digit}",
        "Social Standing={digit}",
        // Store
        "Zelvar Ship already earned",
        "***Max Skill Level Limit Reached!***",
        // Characteristics, aging, nobility
        "Noble Title={noble title}",
        "Aging: {aging code} -1",
        "{code} +1",
        // Terms, rank and office
        "Term {term} Assignment {assignment}",
        "Promoted to {rank title}",
        "Assigned to initial training",
        "{skill} +1",
        // Term sequence
        "Assigned to {duty}",
        "Transferred to {office} Office",
        "Character injured",
        "Character suffered death",
        "Press Roll to start over",
        "Assigned to {school} School",
        "Mustered out due to low rank",
        "Mustered out due to age",
        // Entry pages
        "Denied admission to College",
        "Admitted to College",
        "Failed to graduate from College",
        "Graduated from College",
        "Graduated from College with honors",
        "Edu +{college gain}",
        "Automatically enlisted in Zelvars",
        "Successfully enlisted in Zelvars",
        "Failed enlistment attempt",
        "Drafted into Zelvars",
        "Assigned to {office} Office",
        "Selected {office} Office",
        // Duty, transfer and reassignment pages
        "Office reassignment denied",
        "Reassigned to {office} Office",
        // Reenlistment
        "Reenlistment successful",
        "Forced to muster out",
        "Mustering out denied",
        "Mustering out of service",
        // Mustering out and weapons
        "Cash benefit: CR{cash}",
        "Benefit: {benefit}",
        "Weapon: {weapon}",
        "{weapon} +1",
    };

    // Whether line[pos..] matches the rest of the form, trying every length
    // for a slot (lines are short).
    bool matchFrom(const std::string& line, size_t pos, const char* form) const {
        const std::string rest = form;
        const size_t open = rest.find('{');
        if (open == std::string::npos) return line.compare(pos, std::string::npos, rest) == 0;
        if (line.compare(pos, open, rest, 0, open) != 0) return false;
        const size_t close = rest.find('}', open);
        const std::set<std::string>& values = slots_.at(rest.substr(open + 1, close - open - 1));
        const size_t from = pos + open;
        for (size_t end = from + 1; end <= line.size(); ++end)
            if (values.count(line.substr(from, end - from)) && matchFrom(line, end, form + close + 1)) return true;
        return false;
    }

    std::map<std::string, std::set<std::string>> slots_;
};

// What a log says the character holds at its end, worked out line by line
// with the rules' limits: gains stop at 15, aging at 0; the college's gain
// is added as it comes.
struct LogReplay {
    int characteristics[6] = {};  // Str, Dex, End, Int, Edu, Soc
    int age = 0;
    int term = 0;
    long long cash = 0;
    std::map<std::string, int> skills;
    std::map<std::string, int> possessions;
};

inline LogReplay replayLog(const std::vector<std::string>& lines) {
    static const char* const kLabels[6] = {
        "Strength=", "Dexterity=", "Endurance=", "Intelligence=", "Education=", "Social Standing="};
    static const char* const kCodes[6] = {"Str", "Dex", "End", "Int", "Edu", "Soc"};
    auto codeIndex = [](const std::string& code) {
        for (int i = 0; i < 6; ++i)
            if (code == kCodes[i]) return i;
        return -1;
    };
    LogReplay r;
    bool graduated = false;
    for (const std::string& line : lines) {
        bool done = false;
        for (int i = 0; i < 6 && !done; ++i) {
            if (!startsWith(line, kLabels[i])) continue;
            r.characteristics[i] = std::stoi(line.substr(std::string(kLabels[i]).size()), nullptr, 16);
            done = true;
        }
        if (done) continue;
        if (startsWith(line, "Age=")) {
            r.age = std::stoi(line.substr(4));
        } else if (startsWith(line, "Term ")) {
            r.term = std::stoi(line.substr(5));
        } else if (startsWith(line, "Graduated from College")) {
            graduated = true;
        } else if (startsWith(line, "Edu +") && graduated && line != "Edu +1") {
            r.characteristics[4] += std::stoi(line.substr(5));  // the college's gain, beyond 15 if it comes to that
        } else if (startsWith(line, "Aging: ")) {
            int& v = r.characteristics[codeIndex(line.substr(7, 3))];
            v = v > 0 ? v - 1 : 0;
        } else if (startsWith(line, "Cash benefit: CR")) {
            r.cash += std::stoll(line.substr(16));
        } else if (startsWith(line, "Benefit: ")) {
            ++r.possessions[line.substr(9)];
        } else if (line == "Zelvar Ship already earned") {
            --r.possessions["Zelvar Ship"];
        } else if (startsWith(line, "Weapon: ")) {
            ++r.possessions[line.substr(8)];
        } else if (line.size() > 3 && line.compare(line.size() - 3, 3, " +1") == 0) {
            const std::string name = line.substr(0, line.size() - 3);
            if (const int i = codeIndex(name); i >= 0)
                r.characteristics[i] = std::min(r.characteristics[i] + 1, 15);
            else
                ++r.skills[name];
        }
    }
    return r;
}

}  // namespace zv::test::batch
