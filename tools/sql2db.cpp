// Build tool: turns a readable SQL source into a database file.
// usage: sql2db <source.sql> <output.rsd>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <fstream>
#include <iostream>
#include <sstream>

#include "store/sqlite_handle.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sql2db <source.sql> <output.rsd>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "sql2db: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream sql;
    sql << in.rdbuf();
    std::remove(argv[2]);
    zv::store::SqliteOpen db = zv::store::openSqlite(argv[2], SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.ok()) {
        std::cerr << "sql2db: cannot create " << argv[2] << ": " << sqlite3_errmsg(db.handle.get()) << "\n";
        return 1;
    }
    char* error = nullptr;
    // A build step, not the user's data: no need to sync every insert.
    sqlite3_exec(db.handle.get(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr, nullptr);
    const std::string script = sql.str();
    if (sqlite3_exec(db.handle.get(), script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::unique_ptr<char, decltype(&sqlite3_free)> owned(error, sqlite3_free);
        std::cerr << "sql2db: " << argv[1] << ": " << (error ? error : "error") << "\n";
        db.handle.reset();  // closed before the half-made file is removed
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
