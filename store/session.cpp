// Sessions: their stores, rule books, ports and carried state.
#include "store/session.hpp"

#include "store/resource_files.hpp"
#include "store/file_store.hpp"

namespace zv::store {

// The store reports failures through plain_.ports, so a failure port a window puts there also
// hears the store.
Session::Session() : store_(std::make_unique<store::FileStore>()) { store_->reportTo(&plain_.ports); }

Session::Session(std::string storeFile, std::string rulesFile)
    : Session(std::make_unique<store::FileStore>(std::move(storeFile)), std::move(rulesFile)) {}

Session::Session(std::unique_ptr<store::StorePort> store, std::string rulesFile)
    : rulesFile_(std::move(rulesFile)), store_(std::move(store)) {
    store_->reportTo(&plain_.ports);
}

// Only the rule book pointer as it stands is shared: if rulesOf has not read its rules yet, this
// session starts with null.
Session::Session(std::unique_ptr<store::StorePort> store, Session& rulesOf)
    : rulesFile_(rulesOf.rulesFile()), store_(std::move(store)), ruleBook_(rulesOf.ruleBook()) {
    store_->reportTo(&plain_.ports);
}

Session::~Session() = default;

// Without a file of its own, the reference follows Module1::staticdbFile, so rebinding that global
// changes what this returns.
const std::string& Session::rulesFile() const { return rulesFile_ ? *rulesFile_ : Module1::staticdbFile; }

CarriedStateBinding::CarriedStateBinding(Session& session, TermState& term, FileDates& files, DiceOrigin& dice)
    : session_(session), term_(&term), files_(&files), dice_(&dice), below_(session.carried_) {
    session.carried_ = this;
}

CarriedStateBinding::~CarriedStateBinding() {
    if (session_.carried_ == this) {
        session_.carried_ = below_;
        return;
    }
    // Ended out of order: walk down from the newest to the binding just above this one and link it
    // past this one.
    for (CarriedStateBinding* b = session_.carried_; b; b = b->below_)
        if (b->below_ == this) {
            b->below_ = below_;
            return;
        }
}

void PlainPorts::reset() {
    header = PlainHeader();
    log = PlainLog();
    choices = PlainChoices();
    failures = PlainFailures();
    // Rebuilt last, so entries a window replaced point at the plain ports again.
    ports = Ports{&header, &log, &choices, &failures};
}

}  // namespace zv::store
