// The plain store's rows in vectors, with each list's names indexed by their
// folded case.
#include "store/plain_store.hpp"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/ascii_case.hpp"
#include "store/store_keys.hpp"

namespace zv::store {

namespace {

// A linear walk that returns the first row whose key matches ignoring case, or nullptr.
template <typename T>
Named<T>* firstNamed(std::vector<Named<T>>& rows, const std::string& key) {
    for (Named<T>& row : rows)
        if (equalsIgnoringCase(row.key, key)) return &row;
    return nullptr;
}

// Requires List's values to be 0, 1 and 2 in the order Skills, Benefits, Assignments, which is the
// order index() fills firstOf.
size_t slot(List list) { return static_cast<size_t>(list); }

}  // namespace

const StoreContents& freshContents() {
    // Built once, on first use. Every known key gets 0, false or an empty text, and the three
    // lists start empty.
    static const StoreContents fresh = [] {
        StoreContents rows;
        for (const char* key : key::kIntegers) rows.integers.push_back({key, 0});
        for (const char* key : key::kFlags) rows.flags.push_back({key, false});
        for (const char* key : key::kTexts) rows.texts.push_back({key, std::string()});
        return rows;
    }();
    return fresh;
}

PlainStore::PlainStore() : PlainStore(freshContents()) {}

PlainStore::PlainStore(StoreContents contents) {
    data_.rows = std::move(contents);
    index(data_);
}

void PlainStore::index(Data& data) {
    const std::vector<Entry>* lists[] = {&data.rows.skills, &data.rows.benefits, &data.rows.assignments};
    for (size_t i = 0; i < 3; ++i) {
        data.firstOf[i].clear();
        for (size_t row = 0; row < lists[i]->size(); ++row)
            data.firstOf[i].emplace(foldedCase((*lists[i])[row].name), row);  // keeps the first of a name
    }
    // The skill total is summed again from the rows, so it always matches them after a replace or
    // an undo.
    data.skillTotal = 0;
    for (const Entry& entry : data.rows.skills) data.skillTotal += entry.count;
}

void PlainStore::replace(const StoreContents& contents) {
    // Called before the overwrite, so an abandoned action puts back the rows that were held
    // before.
    changing();
    data_.rows = contents;
    index(data_);
}

std::vector<Entry>& PlainStore::list(List which) {
    switch (which) {
        case List::Skills: return data_.rows.skills;
        case List::Benefits: return data_.rows.benefits;
        case List::Assignments: return data_.rows.assignments;
    }
    return data_.rows.skills;
}

void PlainStore::changing() {
    ++changes_;
    // Only the first change of an action copies the rows. changes_ counts every change.
    if (action_.depth > 0 && !action_.begun) {
        before_ = data_.rows;  // into the memory the last action's copy left
        holdsBefore_ = true;
        action_.begun = true;
    }
}

void PlainStore::disconnect() {
    if (action_.begun) commitAction();
}

bool PlainStore::commitAction() {
    // before_ keeps its memory for the next action's copy.
    action_.begun = false;
    holdsBefore_ = false;
    return !action_.failed;
}

void PlainStore::abandonAction() {
    if (action_.begun && holdsBefore_) {
        // The swap puts the old rows back. The abandoned rows land in before_ and are reused by
        // the next copy.
        std::swap(data_.rows, before_);
        index(data_);
        ++changes_;
    }
    holdsBefore_ = false;
    action_.begun = false;
    action_.failed = false;
}

std::optional<int> PlainStore::findInt(const std::string& key) {
    if (const auto* row = firstNamed(data_.rows.integers, key)) return row->value;
    return std::nullopt;
}

std::optional<bool> PlainStore::findBool(const std::string& key) {
    if (const auto* row = firstNamed(data_.rows.flags, key)) return row->value;
    return std::nullopt;
}

std::optional<std::string> PlainStore::findText(const std::string& key) {
    if (const auto* row = firstNamed(data_.rows.texts, key)) return row->value;
    return std::nullopt;
}

// A change leaves the rows where they are (the copy goes to before_), so
// the row found before it is the one to write.
void PlainStore::saveInt(const std::string& key, int value) {
    auto* row = firstNamed(data_.rows.integers, key);
    if (!row) return;
    changing();
    row->value = value;
}

void PlainStore::saveBool(const std::string& key, bool value) {
    auto* row = firstNamed(data_.rows.flags, key);
    if (!row) return;
    changing();
    row->value = value;
}

void PlainStore::saveText(const std::string& key, const std::string& value) {
    auto* row = firstNamed(data_.rows.texts, key);
    if (!row) return;
    changing();
    row->value = value;
}

std::optional<Entry> PlainStore::findEntry(List which, const std::string& name) {
    const auto& firstOf = data_.firstOf[slot(which)];
    const auto found = firstOf.find(foldedCase(name));
    if (found == firstOf.end()) return std::nullopt;
    return list(which)[found->second];
}

void PlainStore::addCount(List which, const std::string& name, int times) {
    changing();
    std::vector<Entry>& rows = list(which);
    auto& firstOf = data_.firstOf[slot(which)];
    // One lookup both finds the name and reserves the index a new row will take.
    const auto [found, added] = firstOf.emplace(foldedCase(name), rows.size());
    long long raised = times;
    if (added) {
        rows.push_back({name, times});
    } else {
        Entry& entry = rows[found->second];
        // Clamped as in the file store. For example, 2147483640 plus 10 raises the count by 7 to
        // INT_MAX.
        raised = std::min<long long>(static_cast<long long>(entry.count) + times, INT_MAX) - entry.count;
        entry.count = static_cast<int>(entry.count + raised);
    }
    if (which == List::Skills) data_.skillTotal += raised;
}

std::vector<Entry> PlainStore::rows(List which) { return list(which); }

void PlainStore::deleteRows(List which) {
    changing();
    list(which).clear();
    data_.firstOf[slot(which)].clear();
    if (which == List::Skills) data_.skillTotal = 0;
}

bool PlainStore::writeResume(const std::string& text) {
    changing();
    data_.rows.resume = text;
    return true;
}

void PlainStore::clearResume() {
    changing();
    data_.rows.resume.reset();
}

}  // namespace zv::store
