// A character store in plain memory, no SQL at all: for the batch, the odds
// and tests. It behaves as the file store does: names compare ignoring the
// case of the 26 ASCII letters only (as SQLite's NOCASE), the first row of a
// name is the one in use, lists keep the order names were first added,
// counts are held within the int range, and a name without a row reads as
// nothing and is not written. An action's changes are undone together when
// it is abandoned; nothing here can fail.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/store_port.hpp"

namespace zv::store {

// The rows of a store just made from resources/chardata.sql.
const StoreContents& freshContents();

class PlainStore : public StorePort {
public:
    // A fresh store, as a new chardata.rsd holds it.
    PlainStore();
    explicit PlainStore(StoreContents contents);

    // Everything held now, and a way to put a copy back whole (the odds
    // start every path from the same copy).
    const StoreContents& held() const { return data_.rows; }
    void replace(const StoreContents& contents);
    // Counts the changes made: a caller can tell whether something wrote.
    unsigned long long changes() const { return changes_; }

    bool connect() override { return !(action_.depth > 0 && action_.failed); }
    void disconnect() override;
    bool usable() const override { return true; }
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
    long long skillTotal() override { return data_.skillTotal; }

    bool writeResume(const std::string& text) override;
    std::optional<std::string> readResume() override { return data_.rows.resume; }
    void clearResume() override;

    std::optional<StoreContents> contents() override { return data_.rows; }

private:
    // The rows, the place of each list name's first row (by its folded
    // name, so a long list costs the same to add to) and the skill total.
    struct Data {
        StoreContents rows;
        std::unordered_map<std::string, size_t> firstOf[3];
        long long skillTotal = 0;
    };
    static void index(Data& data);
    std::vector<Entry>& list(List which);
    // Before the first change of an action: what abandoning it puts back.
    void changing();

    Data data_;
    // The rows as the action in progress found them, while holdsBefore_.
    // Kept after the action, so the next one copies into memory already held
    // rather than allocating the whole store again. The index is not copied:
    // an abandoned action, rare, builds it again from these rows.
    StoreContents before_;
    bool holdsBefore_ = false;
    unsigned long long changes_ = 0;
};

}  // namespace zv::store
