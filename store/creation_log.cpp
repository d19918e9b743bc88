// The creation log goes wherever the log port points: the log window, or an
// in-memory log when running headless.
#include "store/creation_log.hpp"

#include "core/ports.hpp"

namespace Module1 {

void AddToLog(const std::string& line) { zv::ports().log->append(line); }
void BoldLastLogLine() { zv::ports().log->boldLastLine(); }
void ClearLog() { zv::ports().log->clear(); }
std::string LogText() { return zv::ports().log->text(); }
void SetLogText(const std::string& text) { zv::ports().log->setText(text); }

}  // namespace Module1
