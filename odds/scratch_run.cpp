// The scratch copy: a session of its own on a plain copy of the live store,
// plain ports with the header's values, and the copy put back after every
// path that changed it.
#include "odds/scratch_run.hpp"

#include <algorithm>
#include <utility>

#include "store/character_store.hpp"

namespace zv::odds {

bool PathEnd::containsLine(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void restoreKeptState(const KeptState& kept, wizard::Wizard& wizard) { wizard.restoreState(kept.state); }

namespace {

constexpr HeaderField kHeaderFields[] = {HeaderField::Name,   HeaderField::Nobility, HeaderField::Str,
                                         HeaderField::Dex,    HeaderField::End,      HeaderField::Int,
                                         HeaderField::Edu,    HeaderField::Soc,      HeaderField::Age,
                                         HeaderField::Office, HeaderField::Rank,     HeaderField::Term};

// The values the session's header shows (the window's, or the plain one).
PlainHeader headerNow(store::Session& session) {
    PlainHeader copy;
    const Ports& live = session.ports();
    for (HeaderField field : kHeaderFields) copy.setText(field, live.header->text(field));
    copy.setSex(live.header->sex());
    copy.setHomeTechLevel(live.header->homeTechLevel());
    return copy;
}

std::unique_ptr<store::StorePort> newStore(store::PlainStore*& into) {
    auto store = std::make_unique<store::PlainStore>();
    into = store.get();
    return store;
}

}  // namespace

ScratchRun::ScratchRun(const wizard::Wizard& wizard)
    : liveSession_(wizard.session()),
      headerAtStart_(headerNow(liveSession_)),
      store_(nullptr),
      session_(newStore(store_), liveSession_),
      plain_(session_.plain()) {
    // Failures of the copy go to the scratch report, never to the user: odds
    // that cannot be worked out are simply not shown. So the live store
    // reports to the scratch session while it is read, and to its own after.
    plain_.failures.echo = false;
    plain_.header = headerAtStart_;
    store::StorePort& live = liveSession_.store();
    live.reportTo(&session_.ports());
    std::optional<store::StoreContents> contents = live.contents();
    live.reportTo(&liveSession_.ports());
    if (contents) {
        copy_ = std::move(*contents);
        store_->replace(copy_);
        ok_ = true;
    }
    clean_ = store_->changes();
    action_.emplace(session_);

    // Every path starts from the window's wizard as it is; the scratch
    // wizard has no change signal, so nothing on screen follows the walk.
    live_.state = wizard.state();

    ok_ = ok_ && plain_.failures.reports.empty();
}

ScratchRun::~ScratchRun() = default;

void ScratchRun::startPath() {
    // Only a path that wrote pays for the copy put back; most paths only read.
    if (store_->changes() != clean_) {
        store_->replace(copy_);
        clean_ = store_->changes();
    }
    restoreKeptState(live_, scratch_);
    plain_.header = headerAtStart_;
    plain_.log.clear();
}

bool ScratchRun::stillSound() {
    // A failure (of the rules database, say): stop rather than go on with
    // odds of unknown worth.
    if (!plain_.failures.reports.empty()) ok_ = false;
    return ok_;
}

void ScratchRun::eachPath(const std::vector<int>& fixed, int depth, const std::function<void(wizard::Wizard&)>& action,
                          const std::function<void(const PathEnd&, double)>& visit) {
    if (!ok_) return;
    DiceWalk dice(fixed, depth);
    useDice(&dice);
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
        visit(PathEnd{plain_.log.lines(), scratch_, dice.dice(), cut}, dice.weight());
    } while (stillSound() && dice.nextPath());
    useDice(nullptr);
}

std::string ScratchRun::headerText() const {
    std::string text;
    for (HeaderField field : kHeaderFields) text += plain_.header.text(field) + '\x1f';
    return text;
}

void ScratchRun::everyPath(const std::vector<std::function<void(wizard::Wizard&)>>& actions,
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

Walked ScratchRun::walk(const std::vector<int>& fixed, int depth, const std::function<void(wizard::Wizard&)>& action,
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
    useDice(&dice);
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
    } while (stillSound() && dice.nextPath());
    useDice(nullptr);
}

}  // namespace zv::odds
