// Page::Muster, mustering out: the benefit rolls on the cash and material tables,
// at most three of them cash, then the final page.
#include <algorithm>
#include <limits>

#include "rules/benefits.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/store_keys.hpp"
#include "wizard/wizard.hpp"

namespace zv::wizard {

using namespace Module1;

void Wizard::setUpMusterPage() {
    // A previous character may have used up its cash rolls.
    s_.muster.enabled[kCashAllowancesButton] = true;
    int total = GetInt(session_, store::key::kTerm);
    if (GetBool(session_, store::key::kAdministrator)) total += GetInt(session_, store::key::kRank) >= 4 ? 2 : 1;
    s_.totalRolls = total;
    s_.musterTotalText = std::to_string(total);
    s_.cashRolls = std::min(total, 3);
    s_.musterCashText = std::to_string(s_.cashRolls);
}

void Wizard::materialRoll() {
    rules::DoMaterialBenefit(session_);  // may wait in the weapon choice
    --s_.totalRolls;
    s_.cashRolls = std::min(s_.cashRolls, s_.totalRolls);
}

std::optional<Page> Wizard::musterStep() {
    if (s_.muster.selected == kMaterialBenefitsButton) {
        materialRoll();
    } else if (s_.muster.selected == kCashAllowancesButton) {
        const int amount = GetCashBenefit(session_);
        AddToLog(session_, "Cash benefit: CR" + std::to_string(amount));
        // Summed in 64 bits and held to what the cash can store: a rules file
        // with a huge benefit must not wrap the total to a negative sum.
        const long long cash = static_cast<long long>(amount) + GetInt(session_, store::key::kCash);
        SaveInt(session_, store::key::kCash,
                static_cast<int>(std::clamp<long long>(cash, 0, std::numeric_limits<int>::max())));
        --s_.cashRolls;
        --s_.totalRolls;
    }
    s_.musterCashText = std::to_string(s_.cashRolls);
    s_.musterTotalText = std::to_string(s_.totalRolls);
    if (s_.cashRolls == 0) {
        // The cash allowance is used up: every roll left is a material one,
        // made at once. The counters' labels stay as they are meanwhile.
        s_.muster.enabled[kCashAllowancesButton] = false;
        changed();
        while (s_.totalRolls > 0) materialRoll();
    }
    if (s_.totalRolls <= 0) return Page::Final;
    return std::nullopt;
}

}  // namespace zv::wizard
