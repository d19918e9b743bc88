// Reading the rules database into its tables, and the tables shared by every
// session on the same file.
#include "rules/rule_book.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <mutex>

#include "core/ascii_case.hpp"
#include "store/sqlite_db.hpp"
#include "store/sqlite_handle.hpp"
#include "store/unique_fd.hpp"

namespace zv::rules {

void reportFault(FailurePort& failures, const TableFault& fault, const std::string& path) {
    store::reportDatabaseError(failures, fault.code, fault.message + "\n\nRules database: " + path);
}

namespace {

// The most rows one statement reads: beyond any rules file (the check of a
// rules file refuses more than kMaxRulesRows), and a bound on what a file
// shaped as an endless view can make the sort hold before the time limit.
constexpr const char* kRowCap = " LIMIT 100000";

// Runs the statements that read the tables on the copy in memory, each held
// to the time limit of one query.
class Reader {
public:
    explicit Reader(sqlite3* db) : db_(db), limit_(db) {}

    // Every row of `sql` handed to `row`, or why the statement failed.
    template <class Row>
    std::optional<TableFault> each(const std::string& sql, Row&& row) {
        limit_.restart();
        store::StatementHandle stmt = store::prepareStatement(db_, sql);
        if (!stmt) return fault();
        for (;;) {
            // As each step of a lookup was, each step is held to the limit.
            limit_.restart();
            const int rc = sqlite3_step(stmt.get());
            if (rc == SQLITE_DONE) return std::nullopt;
            if (rc != SQLITE_ROW) return fault();
            row(stmt.get());
        }
    }

    // Reads `table`'s rows with `sql` and `row`, which turns one row into an
    // entry of `table.rows`.
    template <class T, class Row>
    void read(Loaded<std::vector<T>>& table, const std::string& sql, Row&& row) {
        table.fault = each(sql + kRowCap, [&](sqlite3_stmt* stmt) { table.rows.push_back(row(stmt)); });
        if (table.fault) table.rows.clear();
    }

    // A list of the first column's texts.
    void readTexts(Loaded<std::vector<std::string>>& table, const std::string& sql) {
        read(table, sql, [](sqlite3_stmt* stmt) { return store::textColumn(stmt, 0); });
    }

    bool lasting() const { return lasting_; }

private:
    TableFault fault() {
        const int code = sqlite3_errcode(db_);
        // A stop asked for (Ctrl+C) or a failing disk or memory passes; a
        // statement that ran out of time would run out of time again.
        const int primary = code & 0xff;
        if ((primary == SQLITE_INTERRUPT && !limit_.expired()) || primary == SQLITE_NOMEM || primary == SQLITE_IOERR ||
            primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            lasting_ = false;
        return {code, sqlite3_errmsg(db_)};
    }

    sqlite3* db_;
    store::QueryTimeLimit limit_;
    bool lasting_ = true;
};

NameKey nameKey(sqlite3_stmt* stmt, int column) {
    return {store::textColumn(stmt, column), sqlite3_column_type(stmt, column) == SQLITE_TEXT};
}

// Reads the columns `Roll = (CAST(Roll AS INTEGER) + 0)` and
// `CAST(Roll AS INTEGER)` from `column` on: the "+ 0" leaves the whole number
// without affinity, as a bound parameter is, so the first column says exactly
// whether `Roll = ?` holds for that number.
RollKey rollKey(sqlite3_stmt* stmt, int column) {
    return {sqlite3_column_int64(stmt, column + 1), sqlite3_column_int(stmt, column) != 0};
}

constexpr const char* kRollColumns = "Roll = (CAST(Roll AS INTEGER) + 0), CAST(Roll AS INTEGER)";

// The statements name their columns in the order the lookups they replace
// named them, so that a file missing columns is reported the same way.
void readTargets(Reader& reader, Loaded<std::vector<TargetRow>>& table, const char* name) {
    reader.read(table, std::string("SELECT Roll, Office, Assignment FROM ") + name + " ORDER BY rowid",
                [](sqlite3_stmt* stmt) {
                    return TargetRow{nameKey(stmt, 1), nameKey(stmt, 2), store::intColumn(stmt, 0)};
                });
}

void readRolled(Reader& reader, Loaded<std::vector<RolledRow>>& table, const std::string& entry,
                const std::string& name, const std::string& from) {
    reader.read(table, "SELECT " + entry + ", " + name + ", " + kRollColumns + " FROM " + from + " ORDER BY rowid",
                [](sqlite3_stmt* stmt) {
                    return RolledRow{nameKey(stmt, 1), rollKey(stmt, 2), store::textColumn(stmt, 0)};
                });
}

void readListed(Reader& reader, Loaded<std::vector<ListedRow>>& table, const std::string& sql) {
    reader.read(table, sql, [](sqlite3_stmt* stmt) { return ListedRow{nameKey(stmt, 1), store::textColumn(stmt, 0)}; });
}

void readDescribed(Reader& reader, Loaded<std::vector<DescribedRow>>& table, const std::string& sql) {
    reader.read(table, sql, [](sqlite3_stmt* stmt) {
        return DescribedRow{nameKey(stmt, 1), store::textColumn(stmt, 0)};
    });
}

void readNames(Reader& reader, RuleBook& tables) {
    // Files built before the Names table existed offer no names rather than
    // a database error. The table is looked for by its exact name.
    bool present = false;
    const auto fault = reader.each("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Names'",
                                   [&](sqlite3_stmt* stmt) { present = store::intColumn(stmt, 0) > 0; });
    for (auto* list : {&tables.maleNames, &tables.femaleNames, &tables.givenNames, &tables.familyNames})
        list->fault = fault;
    if (fault || !present) return;
    reader.readTexts(tables.maleNames, "SELECT Name FROM Names WHERE Kind = 'Male' ORDER BY rowid");
    reader.readTexts(tables.femaleNames, "SELECT Name FROM Names WHERE Kind = 'Female' ORDER BY rowid");
    reader.readTexts(tables.givenNames, "SELECT Name FROM Names WHERE Kind IN ('Male', 'Female') ORDER BY rowid");
    reader.readTexts(tables.familyNames, "SELECT Name FROM Names WHERE Kind = 'Family' ORDER BY rowid");
}

void readAll(Reader& reader, RuleBook& tables) {
    readTargets(reader, tables.survival, "SurvivalRoll");
    readTargets(reader, tables.promotion, "PromotionRoll");
    readTargets(reader, tables.skillsTargets, "SkillsRoll");
    readRolled(reader, tables.schoolAssignments, "School", "Office", "SchoolAssignment");
    readRolled(reader, tables.schoolSkills, "Skill", "School", "Schools");
    readRolled(reader, tables.skillTable, "Skill", "Category", "ZelvarSkills");
    readListed(reader, tables.skillTableByRoll, "SELECT Skill, Category FROM ZelvarSkills ORDER BY Roll, rowid");
    reader.read(tables.material, std::string("SELECT Benefit, ") + kRollColumns + " FROM Material ORDER BY rowid",
                [](sqlite3_stmt* stmt) {
                    return BenefitRow{rollKey(stmt, 1), store::textColumn(stmt, 0)};
                });
    reader.read(tables.cash, std::string("SELECT Benefit, ") + kRollColumns + " FROM Cash ORDER BY rowid",
                [](sqlite3_stmt* stmt) {
                    return CashRow{rollKey(stmt, 1), store::intColumn(stmt, 0)};
                });
    reader.readTexts(tables.maleTitles, "SELECT Male FROM Nobility ORDER BY Social");
    reader.readTexts(tables.femaleTitles, "SELECT Female FROM Nobility ORDER BY Social");
    reader.readTexts(tables.administratorRanks, "SELECT Title FROM Ranks WHERE Type = 'Administrator' ORDER BY Rank");
    reader.readTexts(tables.ordinaryRanks, "SELECT Title FROM Ranks WHERE Type = 'Ordinary' ORDER BY Rank");
    readListed(reader, tables.skillsBySpecial, "SELECT Name, Special FROM Skills ORDER BY Name, rowid");
    reader.readTexts(tables.allSkills, "SELECT Name FROM Skills ORDER BY Name, rowid");
    reader.readTexts(tables.blades, "SELECT Name FROM Skills WHERE Special='Blade Combat'");
    reader.readTexts(tables.guns, "SELECT Name FROM Skills WHERE Special='Gun Combat'");
    readNames(reader, tables);
    readDescribed(reader, tables.skillDescriptions, "SELECT Description, Name FROM Skills ORDER BY rowid");
    readDescribed(reader, tables.bladeDescriptions, "SELECT Description, Blade FROM Blades ORDER BY rowid");
    readDescribed(reader, tables.gunDescriptions, "SELECT Description, Gun FROM Guns ORDER BY rowid");
}

// What identifies a file's tables: its bytes. A file edited in place keeps
// its name, often its size, and within the clock's tick its time.
struct Fingerprint {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool operator==(const Fingerprint&) const = default;
};

std::optional<Fingerprint> fingerprintOf(const std::string& path) {
    const store::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!fd || ::fstat(fd.get(), &info) != 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;  // failed, or shorter than it was a moment ago
        done += static_cast<std::size_t>(n);
    }
    return Fingerprint{bytes.size(), std::hash<std::string>{}(bytes)};
}

struct Shared {
    Fingerprint fingerprint;
    std::weak_ptr<const RuleBook> tables;
};

}  // namespace

std::shared_ptr<const RuleBook> readRuleBook(const std::string& path, FailurePort& failures) {
    store::MemoryCopy copy = store::copyIntoMemory(path);
    if (!copy.db) {
        reportFault(failures, {copy.code, copy.message}, path);
        return nullptr;
    }
    auto tables = std::make_shared<RuleBook>();
    tables->path = path;
    Reader reader(copy.db.get());
    readAll(reader, *tables);
    tables->lasting = reader.lasting();
    return tables;
}

std::shared_ptr<const RuleBook> sharedRuleBook(const std::string& path, FailurePort& failures) {
    static std::mutex mutex;
    static std::map<std::string, Shared> shared;
    // The tables read last stay even with no session on them, so sessions
    // made one after another on the same file read it once.
    static std::shared_ptr<const RuleBook> last;

    // A file whose -wal holds changes is refused by the reading, never
    // answered from tables read before.
    const std::optional<Fingerprint> fingerprint =
        store::pendingWalProblem(path).empty() ? fingerprintOf(path) : std::nullopt;
    const std::lock_guard lock(mutex);
    if (fingerprint) {
        const auto found = shared.find(path);
        if (found != shared.end() && found->second.fingerprint == *fingerprint)
            if (auto tables = found->second.tables.lock()) return tables;
    }
    std::shared_ptr<const RuleBook> tables = readRuleBook(path, failures);
    if (!tables || !tables->lasting || !fingerprint) return tables;
    std::erase_if(shared, [](const auto& entry) { return entry.second.tables.expired(); });
    shared[path] = Shared{*fingerprint, tables};
    last = tables;
    return tables;
}

}  // namespace zv::rules
