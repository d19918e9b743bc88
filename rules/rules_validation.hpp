// What a rules database must hold to be played by: its tables (real tables,
// not views), their columns, and every value within what its column can
// mean. A file that passes cannot make a lookup fail, loop or overflow.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/result.hpp"

namespace zv::rules {

// A column and the values it may hold: a whole number in [min, max], or a
// text of at most kMaxRulesText bytes (empty only where `mayBeEmpty`).
struct ColumnShape {
    const char* name;
    enum class Kind { Number, Text } kind;
    long long min = 0;
    long long max = 0;
    bool mayBeEmpty = false;
};

struct TableShape {
    const char* table;
    std::vector<ColumnShape> columns;
};

inline constexpr long long kMaxRulesText = 4096;
// Rows one table may hold: far beyond any playable table, low enough that
// reading the rules stays quick.
inline constexpr long long kMaxRulesRows = 10'000;
// The most one cash benefit may pay: a career takes a handful of them, so
// their sum stays far inside the character's cash.
inline constexpr long long kMaxCashBenefit = 10'000'000;

// Every table the rules read, in the order they are checked.
const std::vector<TableShape>& rulesTableShapes();

// Checks one table of an open database: that it is a real table (a view can
// run for ever), has the shape's columns, holds at most kMaxRulesRows rows,
// and that every value fits its column. The message names the table, the row
// (counted from 1 in stored order) and the value: "table Cash, row 3:
// Benefit is 'abc', not a whole number from 0 to 10000000".
Status checkTableRows(sqlite3* db, const TableShape& shape);

// Every table of rulesTableShapes(), then what the lookups need beyond single
// values: a survival target for every office and duty a career can reach.
Status checkRulesTables(sqlite3* db);

// The same on a file, read exactly as the rules read it (immutable: nothing
// is written beside it): refused when its -wal holds changes the reading
// would miss, and held to kQueryTimeLimit. The message says what is wrong
// without naming the file.
Status checkRulesFile(const std::string& path);

}  // namespace zv::rules
