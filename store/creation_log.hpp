// The creation log: every event of a character's generation, one line each.
#pragma once

#include <string>

namespace Module1 {
void AddToLog(const std::string& line);
// Sets the line just appended in bold (the term lines).
void BoldLastLogLine();
void ClearLog();
std::string LogText();
void SetLogText(const std::string& text);
}  // namespace Module1
