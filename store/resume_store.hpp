// The resume record's place in the character store: one text in the table
// Resume, written with each change of a character in progress and removed
// when nothing is left to resume.
#pragma once

#include <optional>
#include <string>

#include "core/result.hpp"

struct sqlite3;
namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::store {

// Replaces the record; false after a reported failure.
bool writeResume(Session& session, const std::string& text);
// The record, or nullopt when there is none (or it cannot be read).
std::optional<std::string> readResume(Session& session);
// Removes the record.
void clearResume(Session& session);

// Adds the tables this version keeps beside the character to a store made
// by an older one (open on `db`), keeping its rows; on failure the message
// says what failed.
Status upgradeStore(sqlite3* db);

}  // namespace zv::store
