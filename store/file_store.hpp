// The character store the window keeps: a SQLite file (chardata.rsd) on one
// connection kept open between operations, every user action one
// transaction committed before it returns.
#pragma once

#include <optional>
#include <string>

#include "store/sqlite_db.hpp"
#include "store/store_port.hpp"

namespace zv::store {

class FileStore : public StorePort {
public:
    // A store on the program's own file, followed as it is bound
    // (Module1::chardbFile).
    FileStore() = default;
    // A store on this file (or a SQLite in-memory database's name).
    explicit FileStore(std::string file) : file_(std::move(file)) {}

    const std::string& file() const;

    void reportTo(const Ports* ports) override { db_.reportTo(ports); }
    bool connect() override;
    void disconnect() override;
    bool usable() const override { return db_.isOpen(); }
    bool commitAction() override;
    void abandonAction() override;

    std::optional<int> findInt(const std::string& key) override;
    std::optional<bool> findBool(const std::string& key) override;
    std::optional<std::string> findText(const std::string& key) override;
    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    void saveText(const std::string& key, const std::string& value) override;

    std::optional<Entry> findEntry(List list, const std::string& name) override;
    void addCount(List list, const std::string& name, int times) override;
    std::vector<Entry> rows(List list) override;
    void deleteRows(List list) override;
    long long skillTotal() override;

    bool writeResume(const std::string& text) override;
    std::optional<std::string> readResume() override;
    void clearResume() override;

    std::optional<StoreContents> contents() override;
    DbConnection& connection() { return db_; }

    // Forgets the skill total it remembers, for when the tables were
    // changed behind its back (a rollback to a savepoint).
    void forgetRememberedTotals() { skillTotal_.known = false; }

private:
    // The sum of the skill levels, known while the connection that read it
    // stays open (every failure closes it, which also rolls back what was
    // not committed), and kept up to date by the additions made through it:
    // so the limit check after each added skill costs the same for any
    // number of skills.
    struct KnownTotal {
        bool known = false;
        unsigned long long opening = 0;
        long long value = 0;
    };

    bool openWithIndexes();
    bool skillTotalKnown() const;
    void setSkillTotal(long long value);
    template <typename T>
    void saveNamed(const char* table, const std::string& key, const T& value);
    template <typename T>
    std::optional<T> findNamed(const std::string& sql, const std::string& key);

    std::optional<std::string> file_;
    DbConnection db_{DbConnection::Mode::ReadWrite};
    KnownTotal skillTotal_;
    std::string indexed_;  // the store file last given the list indexes
};

}  // namespace zv::store
