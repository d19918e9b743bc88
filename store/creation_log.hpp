// The creation log: every event of a character's generation, one line each,
// in the log port of the session given.
#pragma once

#include <string>

namespace zv {
class Session;
}  // namespace zv

namespace Module1 {
void AddToLog(zv::Session& session, const std::string& line);
// Sets the line just appended in bold (the term lines).
void BoldLastLogLine(zv::Session& session);
void ClearLog(zv::Session& session);
std::string LogText(zv::Session& session);
void SetLogText(zv::Session& session, const std::string& text);
}  // namespace Module1
