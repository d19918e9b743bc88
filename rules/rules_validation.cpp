// Checking a rules database row by row before anything is played on it.
#include "rules/rules_validation.hpp"

#include <set>
#include <string_view>

#include "core/ascii_case.hpp"
#include "rules/assignment.hpp"
#include "rules/offices.hpp"
#include "store/sqlite_db.hpp"
#include "store/sqlite_handle.hpp"

namespace zv::rules {

namespace {

using Kind = ColumnShape::Kind;

// In a text shape, min and max are unused. mayBeEmpty admits only a zero-byte text; NULL still
// fails as "not a text".
ColumnShape text(const char* name, bool mayBeEmpty = false) { return {name, Kind::Text, 0, 0, mayBeEmpty}; }
// The range is inclusive at both ends, and a number column never admits an empty value.
ColumnShape number(const char* name, long long min, long long max) { return {name, Kind::Number, min, max, false}; }

// How a stored value reads in a message: texts quoted and cut short.
std::string shown(sqlite3_stmt* stmt, int column) {
    // The value is shown in the type it is stored as. For a REAL, std::to_string gives six
    // decimals: 3.5 shows as "3.500000".
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT: return std::to_string(sqlite3_column_double(stmt, column));
        case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
        default: break;
    }
    // Only a TEXT value gets past the switch to this point.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    std::string value(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    // The cut counts bytes, not characters: a 50-byte text shows its first 40 bytes followed by
    // "...".
    if (value.size() > 40) value = value.substr(0, 40) + "...";
    return "'" + value + "'";
}

// Why the value does not fit, or nothing.
std::string misfit(sqlite3_stmt* stmt, int column, const ColumnShape& shape) {
    // Only an SQLite INTEGER passes a number column. A REAL 3.0 or a text "3" fails here, even
    // though the lookups would read either as 3. For example, a Material Roll of 7 against the
    // range 1 to 6 gives "not a whole number from 1 to 6".
    const int type = sqlite3_column_type(stmt, column);
    if (shape.kind == Kind::Number) {
        // Every value of every table passes here: the message is made only
        // for one that does not fit.
        if (type == SQLITE_INTEGER) {
            const long long value = sqlite3_column_int64(stmt, column);
            if (value >= shape.min && value <= shape.max) return {};
        }
        return "not a whole number from " + std::to_string(shape.min) + " to " + std::to_string(shape.max);
    }
    // NULL, integer, real and blob values all fail a text column.
    if (type != SQLITE_TEXT) return "not a text";
    const int bytes = sqlite3_column_bytes(stmt, column);
    // For example, Skills.Description may be an empty text but Skills.Name may not.
    if (bytes == 0 && !shape.mayBeEmpty) return "empty";
    if (bytes > kMaxRulesText) return "longer than " + std::to_string(kMaxRulesText) + " bytes";
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count covers the whole stored text, so a NUL inside it is found even though the C
    // string would end there.
    if (std::string_view(value, static_cast<size_t>(bytes)).find('\0') != std::string_view::npos)
        return "a text holding a NUL character";
    return {};
}

// The two questions asked of the schema for every table, each prepared once
// for a whole check (preparing them was most of the cost of a table).
class SchemaQuestions {
public:
    // The object keeps the connection without owning it, and prepares its two statements against
    // it.
    explicit SchemaQuestions(sqlite3* db) : db_(db) {}

    // "table" for a real table, "view" and so on, or empty when there is none.
    Result<std::string> kindOf(const char* table) {
        // A real table sorts ahead of a view with the same name. NOCASE lets a table stored as
        // "cash" answer the question for "Cash".
        sqlite3_stmt* stmt = ready(kind_,
                                   "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE AND type IN "
                                   "('table', 'view') ORDER BY type = 'table' DESC LIMIT 1");
        if (!stmt) return fail(sqlite3_errmsg(db_));
        // The names come from the static shape list, so SQLite may use them in place without
        // copying.
        sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
        const int step = sqlite3_step(stmt);
        if (step == SQLITE_ROW) return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
        return std::string();
    }

    Result<std::set<std::string>> columnsOf(const char* table) {
        // Each column name is folded to one letter case as it is collected, so the check at the
        // column test ignores case.
        sqlite3_stmt* stmt = ready(columns_, "SELECT name FROM pragma_table_info(?1)");
        if (!stmt) return fail(sqlite3_errmsg(db_));
        sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
        std::set<std::string> columns;
        int step;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
            columns.insert(foldedCase(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
        return columns;
    }

private:
    // The statement, prepared on first use and reset after the last.
    sqlite3_stmt* ready(store::StatementHandle& held, const char* sql) {
        // A failed prepare leaves the handle empty and returns null, and the caller reports
        // sqlite3_errmsg. The reset ends the statement's previous run so it can be bound and
        // stepped again.
        if (!held) held = store::prepareStatement(db_, sql);
        if (held) sqlite3_reset(held.get());
        return held.get();
    }

    sqlite3* db_;
    store::StatementHandle kind_;
    store::StatementHandle columns_;
};

// Declared ahead so that checkTableRows and checkRulesTables can both use it. checkRulesTables
// shares one SchemaQuestions across all the tables.
Status checkTableRowsWith(SchemaQuestions& schema, sqlite3* db, const TableShape& shape);

}  // namespace

// The list is built once, on first call. Its order is the order of the checks, and the first table
// that fails stops checkRulesTables.
const std::vector<TableShape>& rulesTableShapes() {
    // Targets: 0 means "no roll possible" for promotion and skills, -1 "given
    // without a roll" for skills; anything above the dice's reach simply
    // never succeeds, which a rules experiment may want.
    static const std::vector<TableShape> shapes = {
        {"Skills", {text("Name"), text("Description", true), text("Special", true)}},
        {"Nobility", {number("Social", 0, 99), text("Male"), text("Female")}},
        {"Ranks", {text("Type"), number("Rank", 0, 99), text("Title")}},
        {"SurvivalRoll", {text("Office"), text("Assignment"), number("Roll", 0, 99)}},
        {"PromotionRoll", {text("Office"), text("Assignment"), number("Roll", 0, 99)}},
        {"SkillsRoll", {text("Office"), text("Assignment"), number("Roll", -1, 99)}},
        {"ZelvarSkills", {text("Category"), number("Roll", 1, 10), text("Skill")}},
        {"SchoolAssignment", {text("Office"), number("Roll", 1, 6), text("School")}},
        {"Schools", {text("School"), number("Roll", 1, 6), text("Skill")}},
        {"Material", {number("Roll", 1, 6), text("Benefit")}},
        {"Cash", {number("Roll", 1, 7), number("Benefit", 0, kMaxCashBenefit)}},
        {"Blades", {text("Blade"), text("Description", true)}},
        {"Guns", {text("Gun"), text("Description", true)}},
    };
    return shapes;
}

// A single-table check prepares both schema statements just for this one table.
Status checkTableRows(sqlite3* db, const TableShape& shape) {
    SchemaQuestions schema(db);
    return checkTableRowsWith(schema, db, shape);
}

namespace {

Status checkTableRowsWith(SchemaQuestions& schema, sqlite3* db, const TableShape& shape) {
    const std::string table = shape.table;
    const Result<std::string> kind = schema.kindOf(shape.table);
    // A failing schema query is reported as a file that is not a rules database, with SQLite's own
    // reason in brackets.
    if (!kind) return fail("not a rules database (" + kind.error() + ")");
    if (kind->empty()) return fail("no table " + table);
    // For example, a view named Cash gives "Cash is a view, not a table".
    if (kind.value() != "table") return fail(table + " is a " + kind.value() + ", not a table");
    const Result<std::set<std::string>> columns = schema.columnsOf(shape.table);
    if (!columns) return fail("not a rules database (" + columns.error() + ")");
    std::string select;
    for (const ColumnShape& column : shape.columns) {
        // Columns the shape does not list are allowed. Column names are quoted as identifiers, and
        // they are selected in shape order, so result column c matches shape.columns[c].
        if (!columns->count(foldedCase(column.name))) return fail("table " + table + " has no column " + column.name);
        select += (select.empty() ? "" : ", ") + std::string("\"") + column.name + "\"";
    }
    const store::StatementHandle stmt =
        store::prepareStatement(db, "SELECT " + select + " FROM \"" + table + "\" ORDER BY rowid");
    if (!stmt) return fail("table " + table + " cannot be read: " + sqlite3_errmsg(db));
    long long row = 0;
    int step;
    while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // The count is checked before the row's values, so row kMaxRulesRows + 1 fails on the
        // count alone, even when its values fit.
        if (++row > kMaxRulesRows)
            return fail("table " + table + " has more than " + std::to_string(kMaxRulesRows) + " rows");
        for (int c = 0; c < static_cast<int>(shape.columns.size()); ++c) {
            const std::string why = misfit(stmt.get(), c, shape.columns[static_cast<size_t>(c)]);
            // The first misfit stops the check. For example, a Material row 2 with Roll 7 gives
            // "table Material, row 2: Roll is 7, not a whole number from 1 to 6".
            if (!why.empty())
                return fail("table " + table + ", row " + std::to_string(row) + ": " + shape.columns[size_t(c)].name +
                            " is " + shown(stmt.get(), c) + ", " + why);
        }
    }
    // A step that ends other than with SQLITE_DONE, for example one stopped by the time limit,
    // fails the table here.
    if (step != SQLITE_DONE) return fail("table " + table + " cannot be read: " + sqlite3_errmsg(db));
    return success();
}

}  // namespace

Status checkRulesTables(sqlite3* db) {
    {
        // The braces end the schema statements before the survival query is prepared.
        SchemaQuestions schema(db);
        for (const TableShape& shape : rulesTableShapes())
            if (const Status table = checkTableRowsWith(schema, db, shape); !table) return table;
    }

    // A duty with no survival row would be survived by everyone.
    const store::StatementHandle stmt =
        store::prepareStatement(db,
                                "SELECT 1 FROM SurvivalRoll WHERE Office = ?1 COLLATE NOCASE AND Assignment = ?2 "
                                "COLLATE NOCASE LIMIT 1");
    if (!stmt) return fail(std::string("table SurvivalRoll cannot be read: ") + sqlite3_errmsg(db));
    for (const Office* office : kOffices)
        for (const std::string& duty : survivedDuties(office->branch)) {
            // The statement is reset before each rebind so that it can run once per office and
            // duty pair.
            sqlite3_reset(stmt.get());
            sqlite3_bind_text(stmt.get(), 1, office->name, -1, SQLITE_STATIC);
            // SQLITE_TRANSIENT makes SQLite copy the duty text, so the binding does not depend on
            // how long the string lives.
            sqlite3_bind_text(stmt.get(), 2, duty.c_str(), -1, SQLITE_TRANSIENT);
            const int step = sqlite3_step(stmt.get());
            // SQLITE_DONE with no row means no SurvivalRoll row matches the pair, ignoring case.
            if (step == SQLITE_DONE)
                return fail(std::string("table SurvivalRoll has no row for office ") + office->name + " and duty " +
                            duty);
            if (step != SQLITE_ROW)
                return fail(std::string("table SurvivalRoll cannot be read: ") + sqlite3_errmsg(db));
        }
    return success();
}

Status checkRulesFile(const std::string& path) {
    // A pending-WAL problem is returned before the file is opened, in place of any table error.
    if (const std::string pending = store::pendingWalProblem(path); !pending.empty()) return fail(pending);
    const store::SqliteOpen db = store::openSqlite(store::immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    // When the open fails but still leaves a handle, that handle's message is used; with no handle
    // at all, the failure is put down to memory.
    if (!db.ok())
        return fail(std::string("cannot open: ") + (db.handle ? sqlite3_errmsg(db.handle.get()) : "out of memory"));
    store::QueryTimeLimit limit(db.handle.get());
    const Status tables = checkRulesTables(db.handle.get());
    // When the limit has run out, this message replaces SQLite's own, whichever check failed.
    if (!tables && limit.expired()) return fail("a query ran longer than the limit and was stopped");
    return tables;
}

}  // namespace zv::rules
