// Per-test copies of the shipped database files.
#include "tests/support/core_fixture.hpp"

#include <sqlite3.h>

#include <atomic>
#include <unistd.h>

#include "rules/rules_tables.hpp"
#include "store/character_store.hpp"
#include "store/resource_files.hpp"
#include "store/session.hpp"

namespace zv::test {

// Each test gets its own folder, named from the process id and a counter shared by every test in
// the process, so tests run in parallel processes or one after another never share database files.
// Any folder left under the same name by an earlier process with the same id is removed first. The
// rules globals are then pointed at the copies, so everything opened afterwards uses them.
void CoreFixture::SetUp() {
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("zelvars-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path shipped = ZELVARS_TEST_RESOURCES;
    storePath = folder / "chardata.rsd";
    rulesPath = folder / "staticdata.rsd";
    std::filesystem::copy_file(shipped / "chardata.rsd", storePath);
    std::filesystem::copy_file(shipped / "staticdata.rsd", rulesPath);
    Module1::chardbFile = storePath.string();
    Module1::staticdbFile = rulesPath.string();
    session.plain().failures.echo = false;
    session.setDice(&dice);
}

void CoreFixture::TearDown() {
    reconnect();  // closes this test's files before they go
    std::filesystem::remove_all(folder);
}

// Both the store and the rules connections are dropped, so nothing the session holds keeps either
// file open.
void CoreFixture::reconnect() {
    store::disconnect(session);
    rules::disconnect(session);
}

// The session's connections are closed first, so the raw SQL does not run alongside connections
// the session keeps on the same file. The error text is copied before sqlite3_free releases it,
// and the handle is closed before the result is checked, so a failing statement still closes the
// file.
void CoreFixture::execOn(const std::filesystem::path& file, const std::string& sql) {
    reconnect();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

}  // namespace zv::test
