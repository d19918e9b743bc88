// The scratch copy: the store copied whole into memory, plain ports with the
// header's values, and a savepoint rolled back after every path.
#include "odds/scratch_run.hpp"

#include <algorithm>
#include <utility>

#include "store/character_store.hpp"
#include "store/resource_files.hpp"

namespace zv::odds {

bool PathEnd::containsLine(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void swapKeptState(KeptState& kept, Wizard& wizard) {
    using std::swap;
    swap(kept.wizard, wizard);
    swap(kept.dutyAssignment, Module1::DutyAssignment);
    swap(kept.skillSelection, Module1::SkillSelection);
    swap(kept.newOffice, Module1::NewOffice);
    swap(kept.transfer, Module1::Transfer);
    swap(kept.promoted, Module1::Promoted);
    swap(kept.promotionSkill, Module1::PromotionSkill);
    swap(kept.firstTerm, Module1::FirstTerm);
}

namespace {

constexpr HeaderField kHeaderFields[] = {HeaderField::Name, HeaderField::Nobility, HeaderField::Str,
                                         HeaderField::Dex,  HeaderField::End,      HeaderField::Int,
                                         HeaderField::Edu,  HeaderField::Soc,      HeaderField::Age,
                                         HeaderField::Office, HeaderField::Rank,   HeaderField::Term};

// Copies the live store into the scratch one through the store's own
// connection (which holds the file's lock for the run).
bool copyStore(const std::string& into) {
    sqlite3* source = store::connectionHandle();
    if (!source) return false;
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(into.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    sqlite3_close_v2(target);
    return ok;
}

}  // namespace

ScratchRun::ScratchRun(const Wizard& wizard) : original_(wizard), storePath_(Module1::chardbFile) {
    ports_ = ports();
    dice_ = &diceSource();
    for (HeaderField field : kHeaderFields) headerAtStart_.setText(field, ports_.header->text(field));
    headerAtStart_.setSex(ports_.header->sex());
    headerAtStart_.setHomeTLIndex(ports_.header->homeTLIndex());
    failures_.echo = false;
    // Failures of the copy go to the scratch report, never to the user: odds
    // that cannot be worked out are simply not shown.
    ports() = Ports{&header_, &log_, &choices_, &failures_};
    ok_ = memory_.ok() && copyStore(memory_.path());

    // The live term state goes aside; every path starts from a copy of it.
    // Swapped out and a copy straight back: live_ now holds the live term
    // state, which also stays in place; every path starts from the window's
    // wizard as it is (its change signal left behind).
    swapKeptState(live_, scratch_);
    KeptState back = live_;
    swapKeptState(back, scratch_);
    live_.wizard = original_;
    live_.wizard.onChange = nullptr;

    store::disconnect();
    Module1::chardbFile = memory_.path();
    ok_ = ok_ && failures_.reports.empty();
}

ScratchRun::~ScratchRun() {
    KeptState back = live_;
    swapKeptState(back, scratch_);
    store::disconnect();
    Module1::chardbFile = storePath_;
    setDiceSource(dice_);
    ports() = ports_;
}

void ScratchRun::startPath() {
    KeptState fresh = live_;
    swapKeptState(fresh, scratch_);
    header_ = headerAtStart_;
    log_.clear();
    store::execute("SAVEPOINT odds_path");
}

void ScratchRun::endPath() { store::execute("ROLLBACK TO odds_path; RELEASE odds_path"); }

void ScratchRun::eachPath(const std::vector<int>& fixed, int depth, const std::function<void(Wizard&)>& action,
                          const std::function<void(const PathEnd&, double)>& visit) {
    if (!ok_) return;
    DiceWalk dice(fixed, depth);
    setDiceSource(&dice);
    do {
        startPath();
        dice.startPath();
        try {
            action(scratch_);
        } catch (const WalkEnd&) {
            // The path has told what the question needs.
        }
        visit(PathEnd{log_.lines(), scratch_, dice.dice()}, dice.weight());
        endPath();
    } while (dice.nextPath());
    setDiceSource(dice_);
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
    eachRoll(depth, [&] { value = roll(); }, [&](double chance) { sum += value * chance; });
    return sum;
}

std::map<std::string, double> ScratchRun::distribution(int depth, const std::function<std::string()>& roll) {
    std::map<std::string, double> shares;
    std::string value;
    eachRoll(depth, [&] { value = roll(); }, [&](double chance) { shares[value] += chance; });
    return shares;
}

void ScratchRun::eachRoll(int depth, const std::function<void()>& roll, const std::function<void(double)>& chance) {
    if (!ok_) return;
    DiceWalk dice({}, depth);
    setDiceSource(&dice);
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
    } while (dice.nextPath());
    setDiceSource(dice_);
}

}  // namespace zv::odds
