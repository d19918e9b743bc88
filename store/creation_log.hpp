// The creation log: every event of a character's generation, one line each,
// in the log port of the session given.
#pragma once

#include <string>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace Module1 {
void AddToLog(zv::store::Session& session, const std::string& line);
// Sets the line just appended in bold (the term lines).
void BoldLastLogLine(zv::store::Session& session);
void ClearLog(zv::store::Session& session);
std::string LogText(zv::store::Session& session);
void SetLogText(zv::store::Session& session, const std::string& text);
}  // namespace Module1
