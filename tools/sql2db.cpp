// Build tool: turns a readable SQL source into a database file.
// usage: sql2db <source.sql> <output.rsd>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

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
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) {
        std::cerr << "sql2db: cannot create " << argv[2] << ": " << sqlite3_errmsg(db) << "\n";
        return 1;
    }
    char* error = nullptr;
    // A build step, not the user's data: no need to sync every insert.
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr, nullptr);
    const std::string script = sql.str();
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << "sql2db: " << argv[1] << ": " << (error ? error : "error") << "\n";
        sqlite3_free(error);
        sqlite3_close(db);
        std::remove(argv[2]);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}
