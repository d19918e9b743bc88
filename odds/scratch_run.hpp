// Runs the real wizard and rules on a scratch copy of the character: a session
// of its own, with a plain store copied from the live one, plain ports that
// start with the live header's values, and the walk's dice. The wizard's and
// the rules' term state are put back after every path, so the odds never
// touch the career, its log or its dice.
#pragma once

#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "odds/dice_walk.hpp"
#include "rules/module_state.hpp"
#include "core/plain_ports.hpp"
#include "store/character_store.hpp"
#include "store/plain_store.hpp"
#include "store/session.hpp"
#include "wizard/wizard.hpp"

namespace zv::odds {

// What one path did: the log lines it added, the page it stopped on (or was
// cut short on), and the wizard as it was left.
struct PathEnd {
    std::vector<std::string> lines;
    const wizard::Wizard& wizard;
    std::vector<int> dice;
    // Stopped by the walk before a roll it had no dice left for, rather than
    // on a page that waits for the user.
    bool cut = false;
    bool containsLine(const std::string& line) const;
};

// The share of paths, by chance, for which `success` holds, and the dice of
// one such path (to walk a later roll after it).
struct Walked {
    double chance = 0;
    std::vector<int> successDice;
    bool ok = true;  // false when the scratch copy could not be made
};

// The state carried between button presses that a path changes: the
// wizard's whole state (pages, selections, the rules' term flags). The
// scratch wizard binds its own term flags while it lives, so the window's
// wizard and the rules' view of it are never touched.
struct KeptState {
    wizard::WizardState state;
};
// Puts the kept state into `wizard`, the start of every path.
void restoreKeptState(const KeptState& kept, wizard::Wizard& wizard);

// The scratch session is given to everything the walk runs; nothing on the
// thread follows it, so the live session is never touched while it lives.
class ScratchRun {
public:
    explicit ScratchRun(const wizard::Wizard& wizard);
    ~ScratchRun();
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;

    bool ok() const { return ok_; }
    // The scratch session the walk plays in.
    store::Session& session() { return session_; }

    // Runs `action` on a fresh copy of the wizard once for every path of the
    // dice (the `fixed` dice first, then `depth` walked dice) and adds up the
    // chance of the paths for which `success` holds.
    Walked walk(const std::vector<int>& fixed, int depth, const std::function<void(wizard::Wizard&)>& action,
                const std::function<bool(const PathEnd&)>& success);

    // Every path of an action with its chance, for questions with more than
    // two answers (which duty a roll gives, say).
    void eachPath(const std::vector<int>& fixed, int depth, const std::function<void(wizard::Wizard&)>& action,
                  const std::function<void(const PathEnd&, double chance)>& visit);

    // Every path of each action to where it stops on a page, however many
    // rolls it makes, each with its chance under each action. The dice are
    // walked one roll at a time; paths stopped before the same roll that
    // stand the same way (the same header, and the same `standing`: what of
    // the path can change the rolls still to come and the answer) go on as
    // one, whichever action led there, so each roll is walked once per
    // outcome of the earlier ones that matters rather than once per way
    // their dice fell. A stopped path for which `settled` holds already
    // answers the question and goes no further.
    void everyPath(const std::vector<std::function<void(wizard::Wizard&)>>& actions,
                   const std::function<std::string(const PathEnd&)>& standing,
                   const std::function<bool(const PathEnd&)>& settled,
                   const std::function<void(const PathEnd&, size_t action, double chance)>& visit);

    // The same for a rule function called directly (no wizard action), e.g.
    // the expected value of a cash roll: adds value(path) times its chance.
    double expected(int depth, const std::function<double()>& roll);
    // The chance of each result of a rule called directly (the material
    // table's benefits, say).
    std::map<std::string, double> distribution(int depth, const std::function<std::string()>& roll);

private:
    // Calls `roll` once a path, then `chance` with that path's chance.
    void eachRoll(int depth, const std::function<void()>& roll, const std::function<void(double)>& chance);
    // Every path starts from the copy: one that changed the scratch store
    // puts the copy back before the next path.
    void startPath();
    bool stillSound();
    // Walks with `dice` as the scratch session's dice.
    void useDice(store::DiceSource* dice) { session_.setDice(dice); }
    // The scratch header's fields, one text: part of what tells two
    // stopped paths apart.
    std::string headerText() const;

    store::Session& liveSession_;  // the session whose character the odds are for
    PlainHeader headerAtStart_;    // the live header's values
    store::StoreContents copy_;    // the live store's rows
    store::PlainStore* store_;     // the scratch session's store
    store::Session session_;
    store::PlainPorts& plain_;
    unsigned long long clean_ = 0;  // the store's count of changes when it last held the copy
    // Every change of the walk is inside one action of the scratch store:
    // the scratch wizard's steps join it as steps within a click, never as
    // clicks of their own (which would keep a screen to put back).
    std::optional<store::Action> action_;
    wizard::Wizard scratch_{session_};
    KeptState live_;  // the window's wizard as it is: every path starts from it
    bool ok_ = false;
};

}  // namespace zv::odds
