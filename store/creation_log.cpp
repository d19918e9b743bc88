// The creation log goes wherever the session's log port points: the log
// window, or an in-memory log when running headless.
#include "store/creation_log.hpp"

#include "core/ports.hpp"
#include "store/session.hpp"

namespace Module1 {

using zv::store::Session;

void AddToLog(Session& session, const std::string& line) { session.ports().log->append(line); }
void BoldLastLogLine(Session& session) { session.ports().log->boldLastLine(); }
void ClearLog(Session& session) { session.ports().log->clear(); }
std::string LogText(Session& session) { return session.ports().log->text(); }
void SetLogText(Session& session, const std::string& text) { session.ports().log->setText(text); }

}  // namespace Module1
