// Raising and lowering one characteristic: the store row, its header digit and
// its log line, all in one step.
#include "rules/characteristics.hpp"

#include <optional>

#include "core/same_text.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/creation_log.hpp"
#include "store/hex_digits.hpp"
#include "store/characteristic_list.hpp"
#include "core/ports.hpp"

namespace {

using zv::store::Characteristic;
using zv::store::kCharacteristics;

std::optional<Characteristic> byCode(const std::string& code) {
    for (const auto& c : kCharacteristics)
        if (zv::sameText(c.code, code)) return c;
    return std::nullopt;
}

// Moves the characteristic's row to a new value worked out from the old one,
// shows the digit and logs the line. A store that cannot be opened, or a
// missing row, leaves everything as it was and logs nothing.
template <typename Change>
bool changeCharacteristic(zv::store::Session& session, const Characteristic& c, Change change,
                          const std::string& logLine) {
    if (!zv::store::connect(session)) return false;
    const std::optional<int> value = zv::store::findInt(session, c.key);
    if (!value) return false;
    const int changed = change(*value);
    if (!zv::store::updateInt(session, c.key, changed)) return false;
    session.ports().header->setText(c.field, Module1::Hx(changed));
    Module1::AddToLog(session, logLine);
    return true;
}

}  // namespace

namespace Module1 {

void IncAttribute(zv::store::Session& session, const std::string& entry) {
    // "+1 Str": the code is characters 4 to 6; the amount is not read.
    const auto c = byCode(entry.size() >= 6 ? entry.substr(3, 3) : std::string());
    if (!c) return;
    const bool changed = changeCharacteristic(
        session, *c, [](int v) { return v >= 15 ? 15 : v + 1; }, std::string(c->code) + " +1");
    if (!changed || std::string(c->code) != "Soc") return;
    switch (session.ports().header->sex()) {
        case zv::Sex::Male: SetNobility(session, "Male"); break;
        case zv::Sex::Female: SetNobility(session, "Female"); break;
        case zv::Sex::None: break;
    }
}

void DecAttribute(zv::store::Session& session, const std::string& code) {
    const auto c = byCode(code);
    if (!c || !c->ages) return;
    changeCharacteristic(
        session, *c, [](int v) { return v <= 0 ? 0 : v - 1; }, std::string("Aging: ") + c->code + " -1");
}

}  // namespace Module1
