// Characteristics, aging and the noble title: each operation updates the
// store at once, refreshes its header field and logs its own lines.
#pragma once

#include <string>

namespace zv::store {
class Session;
}  // namespace zv::store

namespace Module1 {

// Raises the characteristic named by characters 4 to 6 of a table entry
// ("+1 Str") by exactly one, to at most 15; logs "Str +1" and so on.
void IncAttribute(zv::store::Session& session, const std::string& entry);
// Lowers "Str", "Dex", "End" or "Int" by one, to at least 0; logs the aging line.
void DecAttribute(zv::store::Session& session, const std::string& code);
// One year of age with the aging rolls the new age calls for.
void IncAge(zv::store::Session& session);
// Shows (and logs) the noble title for Social Standing 11 and up; "Male" or "Female".
void SetNobility(zv::store::Session& session, const std::string& sex);

}  // namespace Module1
