// In-memory header, log, choices and failure report.
#include "core/plain_ports.hpp"

#include <iostream>

namespace zv {

// The enum's value is the index; fields_ has one entry for each of the 12 fields.
void PlainHeader::setText(HeaderField field, const std::string& text) { fields_[static_cast<size_t>(field)] = text; }

std::string PlainHeader::text(HeaderField field) const { return fields_[static_cast<size_t>(field)]; }

// Each appended line gets its own "\n", and lineCount_ counts the appends without rescanning the
// text.
void PlainLog::append(const std::string& line) {
    text_ += line;
    text_ += '\n';
    ++lineCount_;
}

void PlainLog::boldLastLine() {
    // The last line is numbered lineCount_ - 1; on an empty log nothing is marked.
    if (lineCount_ > 0) bold_.insert(lineCount_ - 1);
}

void PlainLog::clear() {
    text_.clear();
    lineCount_ = 0;
    bold_.clear();
}

void PlainLog::setText(const std::string& text) {
    text_ = text;
    // Counted by lines(), so a final "\n" adds no empty line: "a\nb" and "a\nb\n" both give 2.
    lineCount_ = static_cast<int>(lines().size());
    bold_.clear();
}

void PlainLog::setBoldLines(const std::vector<int>& lines) {
    bold_.clear();
    // Numbers outside the current line count are dropped, so call this after setText().
    for (int line : lines)
        if (line >= 0 && line < lineCount_) bold_.insert(line);
}

std::vector<std::string> PlainLog::lines() const {
    std::vector<std::string> result;
    size_t start = 0;
    // Splits at each "\n"; empty text gives no lines, and "a\n\nb" gives "a", "", "b".
    while (start < text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        result.push_back(text_.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::string PlainChoices::pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) {
    if (onSkill) return onSkill(generic, skills);
    // Without a handler, the first skill is taken, or an empty name when the list is empty.
    return skills.empty() ? std::string() : skills.front();
}

WeaponChoice PlainChoices::pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) {
    if (onWeapon) return onWeapon(kind, weapons);
    return WeaponChoice{weapons.empty() ? std::string() : weapons.front(), false};
}

void PlainFailures::databaseError(const std::string& text) {
    reports.push_back(text);
    // "\a" rings the terminal bell before the message.
    if (echo) std::cerr << "\a" << text << "\n";
}

}  // namespace zv
