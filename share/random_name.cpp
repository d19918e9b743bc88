// Drawing names: a fair position from d6 rolls, then one row of each list.
#include "share/random_name.hpp"

#include "rules/rules_tables.hpp"
#include "store/session.hpp"
#include "store/dice.hpp"

namespace zv::share {

namespace {

// More rolls than any fair source needs (each round keeps at least half of
// the numbers); only a broken source gets here, and then the last number is
// used as it is rather than rolling for ever.
constexpr int kMaxRounds = 64;

}  // namespace

int drawPosition(store::Session& session, int count) {
    if (count <= 1) return 0;
    long long span = 1;
    int digits = 0;
    while (span < count) {
        span *= 6;
        ++digits;
    }
    const long long keep = span - span % count;  // whole multiples of count
    long long number = 0;
    for (int round = 0; round < kMaxRounds; ++round) {
        number = 0;
        long long place = 1;
        for (int i = 0; i < digits; ++i, place *= 6) number += (session.dice().rollDie() - 1) * place;
        if (number < keep) break;
    }
    return static_cast<int>(number % count);
}

std::optional<std::string> randomName(store::Session& session, Sex sex) {
    std::shared_ptr<const rules::RuleBook> held;
    const std::vector<std::string>* given = rules::givenNameList(session, sex, held);
    if (!given || given->empty()) return std::nullopt;
    const std::vector<std::string>* family = rules::familyNameList(session, held);
    if (!family || family->empty()) return std::nullopt;
    const std::string& first =
        (*given)[static_cast<std::size_t>(drawPosition(session, static_cast<int>(given->size())))];
    const std::string& last =
        (*family)[static_cast<std::size_t>(drawPosition(session, static_cast<int>(family->size())))];
    return first + " " + last;
}

bool fillRandomName(store::Session& session) {
    HeaderPort& header = *session.ports().header;
    const auto name = randomName(session, header.sex());
    if (!name) return false;
    header.setText(HeaderField::Name, *name);
    return true;
}

}  // namespace zv::share
