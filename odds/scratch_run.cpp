// The scratch copy: the store copied whole into memory, plain ports with the
// header's values, and a savepoint rolled back after every path.
#include "odds/scratch_run.hpp"

#include <algorithm>
#include <utility>

#include "store/character_store.hpp"
#include "store/resource_files.hpp"
#include "store/sqlite_db.hpp"

namespace zv::odds {

bool PathEnd::containsLine(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void restoreKeptState(const KeptState& kept, Wizard& wizard) { wizard.restoreState(kept.state); }

namespace {

constexpr HeaderField kHeaderFields[] = {HeaderField::Name,   HeaderField::Nobility, HeaderField::Str,
                                         HeaderField::Dex,    HeaderField::End,      HeaderField::Int,
                                         HeaderField::Edu,    HeaderField::Soc,      HeaderField::Age,
                                         HeaderField::Office, HeaderField::Rank,     HeaderField::Term};

// The scratch copy lives beside the store on the store's own connection, as
// temporary tables of the same names: SQLite looks a plain table name up in
// the temporary tables first, so every rule reads and writes the copy, and
// the store's file is neither closed (which would cost a checkpoint) nor
// written. Returns the tables copied; empty after a failure.
std::vector<std::string> copyStore() {
    if (!store::connect()) return {};
    std::vector<std::pair<std::string, std::string>> tables;  // name, CREATE statement
    {
        Query query(store::storeConnection(),
                    "SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        if (!query.ok()) return {};
        while (query.next()) tables.emplace_back(query.textColumn(0), query.textColumn(1));
    }
    // Kept in memory: a temporary file would cost a file's creation each time.
    std::string sql = "PRAGMA temp_store = MEMORY;";
    std::vector<std::string> names;
    for (auto& [name, create] : tables) {
        // "CREATE TABLE x (...)" becomes "CREATE TEMP TABLE x (...)": the same
        // columns, types and collations.
        create.insert(std::string("CREATE ").size(), "TEMP ");
        const std::string quoted = "\"" + name + "\"";
        sql += create + "; INSERT INTO temp." + quoted + " SELECT * FROM main." + quoted + " ORDER BY rowid;";
        names.push_back(quoted);
    }
    if (names.empty() || !store::execute(sql)) return {};
    return names;
}

}  // namespace

ScratchRun::ScratchRun(const Wizard& wizard) {
    ports_ = ports();
    dice_ = &diceSource();
    for (HeaderField field : kHeaderFields) headerAtStart_.setText(field, ports_.header->text(field));
    headerAtStart_.setSex(ports_.header->sex());
    headerAtStart_.setHomeTechLevel(ports_.header->homeTechLevel());
    failures_.echo = false;
    // Failures of the copy go to the scratch report, never to the user: odds
    // that cannot be worked out are simply not shown.
    ports() = Ports{&header_, &log_, &choices_, &failures_};
    copied_ = copyStore();
    ok_ = !copied_.empty();
    action_.emplace();

    // Every path starts from the window's wizard as it is; the scratch
    // wizard has no change signal, so nothing on screen follows the walk.
    live_.state = wizard.state();

    ok_ = ok_ && failures_.reports.empty();
}

ScratchRun::~ScratchRun() {
    std::string drop;
    for (const std::string& table : copied_) drop += "DROP TABLE temp." + table + ";";
    if (!drop.empty()) store::execute(drop);
    // The copy's tables are gone: a total remembered from them is not the store's.
    store::forgetRememberedTotals();
    setDiceSource(dice_);
    ports() = ports_;
}

void ScratchRun::startPath() {
    restoreKeptState(live_, scratch_);
    header_ = headerAtStart_;
    log_.clear();
}

bool ScratchRun::stillSound() {
    // A failed store operation drops the connection and the copy with it:
    // stop rather than go on with odds of unknown worth.
    if (!failures_.reports.empty()) ok_ = false;
    return ok_;
}

void ScratchRun::endPath() {
    // Only a path that wrote pays for a rollback; most paths only read.
    if (store::changesSoFar() != changes_) {
        store::execute("ROLLBACK TO odds_walk");
        store::forgetRememberedTotals();
        changes_ = store::changesSoFar();
    }
}

void ScratchRun::startWalk() {
    store::execute("SAVEPOINT odds_walk");
    changes_ = store::changesSoFar();
}

void ScratchRun::endWalk() {
    store::execute("ROLLBACK TO odds_walk; RELEASE odds_walk");
    store::forgetRememberedTotals();
}

void ScratchRun::eachPath(const std::vector<int>& fixed, int depth, const std::function<void(Wizard&)>& action,
                          const std::function<void(const PathEnd&, double)>& visit) {
    if (!ok_) return;
    DiceWalk dice(fixed, depth);
    setDiceSource(&dice);
    startWalk();
    do {
        startPath();
        dice.startPath();
        bool cut = false;
        try {
            action(scratch_);
        } catch (const WalkEnd&) {
            // The path has told what the question needs.
            cut = true;
        }
        visit(PathEnd{log_.lines(), scratch_, dice.dice(), cut}, dice.weight());
        endPath();
    } while (stillSound() && dice.nextPath());
    endWalk();
    setDiceSource(dice_);
}

std::string ScratchRun::headerText() const {
    std::string text;
    for (HeaderField field : kHeaderFields) text += header_.text(field) + '\x1f';
    return text;
}

void ScratchRun::everyPath(const std::vector<std::function<void(Wizard&)>>& actions,
                           const std::function<std::string(const PathEnd&)>& standing,
                           const std::function<bool(const PathEnd&)>& settled,
                           const std::function<void(const PathEnd&, size_t action, double chance)>& visit) {
    // Paths stopped before a roll that stand the same way: the action and
    // dice of one of them, and the chance of them all under each action.
    struct Stopped {
        std::string standing;
        size_t action;
        std::vector<int> dice;
        std::vector<double> chances;
    };
    // Two dice: one roll (or a single die's) further on each step.
    constexpr int kStep = 2;
    // No page's Continue rolls nearly this many dice; a path that does is
    // handed over as it stands rather than walked on without end.
    constexpr size_t kMostDice = 60;
    // A roll made again and again (a school roll that keeps giving what the
    // character may not have) is followed until what is left of it could
    // not move any figure shown: it is counted as it stands from there.
    constexpr double kLeastChance = 1e-14;
    std::vector<Stopped> open;
    for (size_t i = 0; i < actions.size(); ++i) {
        open.push_back({{}, i, {}, std::vector<double>(actions.size(), 0.0)});
        open.back().chances[i] = 1.0;
    }
    while (ok_ && !open.empty()) {
        std::vector<Stopped> next;
        for (const Stopped& from : open)
            eachPath(from.dice, kStep, actions[from.action], [&](const PathEnd& end, double chance) {
                const double most = chance * *std::max_element(from.chances.begin(), from.chances.end());
                if (!end.cut || settled(end) || end.dice.size() >= kMostDice || most < kLeastChance) {
                    for (size_t i = 0; i < actions.size(); ++i)
                        if (from.chances[i] > 0) visit(end, i, chance * from.chances[i]);
                    return;
                }
                // After the same number of dice: the same place in the action.
                const std::string key =
                    std::to_string(end.dice.size()) + '\x1e' + headerText() + '\x1e' + standing(end);
                Stopped* same = nullptr;
                for (Stopped& one : next)
                    if (one.standing == key) same = &one;
                if (!same) {
                    next.push_back({key, from.action, end.dice, std::vector<double>(actions.size(), 0.0)});
                    same = &next.back();
                }
                for (size_t i = 0; i < actions.size(); ++i) same->chances[i] += chance * from.chances[i];
            });
        open = std::move(next);
    }
}

Walked ScratchRun::walk(const std::vector<int>& fixed, int depth, const std::function<void(Wizard&)>& action,
                        const std::function<bool(const PathEnd&)>& success) {
    Walked walked;
    walked.ok = ok_;
    eachPath(fixed, depth, action, [&](const PathEnd& end, double chance) {
        if (!success(end)) return;
        walked.chance += chance;
        if (walked.successDice.empty()) walked.successDice = end.dice;
    });
    return walked;
}

double ScratchRun::expected(int depth, const std::function<double()>& roll) {
    double sum = 0, value = 0;
    eachRoll(
        depth, [&] { value = roll(); }, [&](double chance) { sum += value * chance; });
    return sum;
}

std::map<std::string, double> ScratchRun::distribution(int depth, const std::function<std::string()>& roll) {
    std::map<std::string, double> shares;
    std::string value;
    eachRoll(
        depth, [&] { value = roll(); }, [&](double chance) { shares[value] += chance; });
    return shares;
}

void ScratchRun::eachRoll(int depth, const std::function<void()>& roll, const std::function<void(double)>& chance) {
    if (!ok_) return;
    DiceWalk dice({}, depth);
    setDiceSource(&dice);
    startWalk();
    do {
        startPath();
        dice.startPath();
        bool finished = true;
        try {
            roll();
        } catch (const WalkEnd&) {
            finished = false;  // a rule that needs more dice than asked: no result to count
        }
        if (finished) chance(dice.weight());
        endPath();
    } while (stillSound() && dice.nextPath());
    endWalk();
    setDiceSource(dice_);
}

}  // namespace zv::odds
