// Restoring a character from its file.
#include "charfile/open_character.hpp"

#include <algorithm>

#include "charfile/file_dates.hpp"
#include "core/ascii_case.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/store_keys.hpp"
#include "core/utf8.hpp"
#include "store/creation_log.hpp"
#include "store/dice.hpp"
#include "store/hex_digits.hpp"
#include "core/ports.hpp"

namespace zv::charfile {

namespace {

bool isYes(const std::string& text) { return equalsIgnoringCase(text, "yes"); }

// The eighth character of the UWP (a whole UTF-8 character), or "" when the
// text is shorter.
std::string eighthCharacter(const std::string& text) {
    std::size_t i = 0;
    for (int seen = 0; seen < 7 && i < text.size(); ++seen) i = nextCharacter(text, i);
    if (i >= text.size()) return {};
    return text.substr(i, nextCharacter(text, i) - i);
}

}  // namespace

void restoreCharacter(store::Session& session, const CharacterFile& file) {
    using namespace Module1;
    using FileModule::Int;
    using FileModule::unhx;
    HeaderPort& header = *session.ports().header;

    FileModule::Dates(session).creation = file.creationDate;
    FileModule::Dates(session).modification = file.modificationDate;

    header.setText(HeaderField::Name, file.name);
    header.setText(HeaderField::Nobility, file.nobleTitle);
    for (size_t i = 0; i < store::kCharacteristics.size(); ++i) {
        header.setText(store::kCharacteristics[i].field, file.digits[i]);
        SaveInt(session, store::kCharacteristics[i].key, unhx(file.digits[i]));
    }
    header.setText(HeaderField::Age, file.age);
    SaveInt(session, store::key::kAge, Int(file.age));
    const bool college = isYes(file.collegeGrad);
    SaveBool(session, store::key::kCollege, college);
    SaveBool(session, store::key::kHonors, college && isYes(file.collegeHonors));
    SaveInt(session, store::key::kCash, Int(file.cash));

    // Files this program writes always hold 7 to 15; anything else has no
    // item in the menu, so the selection stays.
    const int level = unhx(eighthCharacter(file.homeUWP));
    if (isHomeTechLevel(level)) header.setHomeTechLevel(level);

    header.setText(HeaderField::Office, file.branch);
    header.setText(HeaderField::Term, file.terms);
    const bool officer = isYes(file.officer);
    SaveBool(session, store::key::kAdministrator, officer);
    SaveBool(session, store::key::kBureaucracy, officer);
    header.setText(HeaderField::Rank, file.rank);
    SaveInt(session, store::key::kRank, Int(file.rankNumber));

    for (const auto& entry : file.assignments) store::addSATimes(session, entry.name, Int(entry.number));
    for (const auto& entry : file.skills) store::addSkillTimes(session, entry.name, Int(entry.number));
    for (const auto& entry : file.possessions) store::addBenefitTimes(session, entry.name, Int(entry.number));

    SetLogText(session, file.logText);
    session.diceOrigin().atTable = isYes(file.diceAtTable);
}

}  // namespace zv::charfile

namespace FileModule {

zv::Status DoOpen(zv::store::Session& session, const std::string& path, const std::function<void()>& reset) {
    if (path.empty()) return zv::success();
    const zv::Result<zv::charfile::CharacterFile> read = zv::charfile::readCharacterFile(path);
    if (!read) return zv::fail(read.error());
    // The reset and the restored rows are one change of the store.
    zv::store::Action action(session);
    reset();
    Dates(session) = {};
    session.diceOrigin() = {};
    zv::charfile::restoreCharacter(session, read.value());
    action.commit();  // a failure is reported as it happens
    return zv::success();
}

}  // namespace FileModule
