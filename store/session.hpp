// One character's whole context: its store (a SQLite file or a plain one in
// memory, with the action in progress), the rules database it plays by, its
// dice, its screen ports and what its wizard carries between presses. The
// programs' mains, the batch's workers, the odds and the tests build sessions
// and pass them down; nothing reaches one through a global, so sessions on
// different threads never share anything but the immutable.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/plain_ports.hpp"
#include "store/character_state.hpp"
#include "store/dice.hpp"

namespace zv::rules {
struct RuleBook;  // rules/rule_book.hpp
}  // namespace zv::rules

namespace zv::store {
class StorePort;

// A set of plain ports and the ports in use, which start as these. Each
// session has one; a window replaces entries of `ports` with its own.
struct PlainPorts {
    PlainPorts() = default;
    PlainPorts(const PlainPorts&) = delete;
    PlainPorts& operator=(const PlainPorts&) = delete;

    // Empties the plain ports and puts them back in use.
    void reset();

    PlainHeader header;
    PlainLog log;
    PlainChoices choices;
    PlainFailures failures;
    Ports ports{&header, &log, &choices, &failures};
};

class Session;

// Binds a wizard's term state, file dates and dice origin to a session for
// the binding's life, as the ones the code given that session reads and
// writes. Bindings stack: when one ends, in whatever order, the newest that
// remains is the one in use.
class CarriedStateBinding {
public:
    CarriedStateBinding(Session& session, TermState& term, FileDates& files, DiceOrigin& dice);
    ~CarriedStateBinding();
    CarriedStateBinding(const CarriedStateBinding&) = delete;
    CarriedStateBinding& operator=(const CarriedStateBinding&) = delete;

private:
    friend class Session;
    Session& session_;
    TermState* term_;
    FileDates* files_;
    DiceOrigin* dice_;
    CarriedStateBinding* below_;
};

class Session {
public:
    // A session on the program's own files, followed as they are bound
    // (Module1::chardbFile and Module1::staticdbFile): the window's.
    Session();
    // A session on these files; a store file may be a SQLite in-memory
    // database's name.
    Session(std::string storeFile, std::string rulesFile);
    // A session on this store (a plain one, say) and rules file.
    Session(std::unique_ptr<store::StorePort> store, std::string rulesFile);
    // A session on this store playing by the rules of `rulesOf`: the same
    // file and, once read, the same rule book (a scratch copy of that
    // session's character, say).
    Session(std::unique_ptr<store::StorePort> store, Session& rulesOf);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& rulesFile() const;

    store::StorePort& store() { return *store_; }
    // The rules tables the session plays by, shared with every session on
    // the same file; null until its first lookup takes them from rulesFile().
    const std::shared_ptr<const rules::RuleBook>& ruleBook() const { return ruleBook_; }
    void setRuleBook(std::shared_ptr<const rules::RuleBook> tables) { ruleBook_ = std::move(tables); }

    // The dice every roll uses: `source` while set, else the session's own
    // random dice. The source is not owned.
    DiceSource& dice() { return dice_ ? *dice_ : randomDice_; }
    void setDice(DiceSource* source) { dice_ = source; }

    // The ports in use: the plain ones until a window installs its own.
    Ports& ports() { return plain_.ports; }
    PlainPorts& plain() { return plain_; }

    // The term state, file dates and dice origin of the wizard bound last
    // and still bound; without one, the session's own.
    TermState& term() { return carried_ ? *carried_->term_ : term_; }
    FileDates& fileDates() { return carried_ ? *carried_->files_ : files_; }
    DiceOrigin& diceOrigin() { return carried_ ? *carried_->dice_ : diceOrigin_; }

private:
    friend class CarriedStateBinding;
    std::optional<std::string> rulesFile_;
    std::unique_ptr<store::StorePort> store_;
    std::shared_ptr<const rules::RuleBook> ruleBook_;
    RandomDice randomDice_;
    DiceSource* dice_ = nullptr;
    PlainPorts plain_;
    TermState term_;
    FileDates files_;
    DiceOrigin diceOrigin_;
    CarriedStateBinding* carried_ = nullptr;
};

}  // namespace zv::store
