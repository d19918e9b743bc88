// The resume record: everything needed to bring back a character in progress
// after the program stopped without closing (the wizard's state, the header
// and the creation log), as one text kept in the character store.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/ports.hpp"
#include "wizard/wizard.hpp"

namespace zv::wizard {

struct ResumeRecord {
    WizardState state;
    std::array<std::string, 12> header{};  // indexed by HeaderField
    Sex sex = Sex::Male;
    int homeTechLevel = kNoHomeTechLevel;
    std::string log;
    // Where the roster keeps this character: the time its career started and
    // the file last written (empty before the first write).
    std::string rosterStamp;
    std::string rosterFile;

    bool operator==(const ResumeRecord&) const = default;
};

// The record of the wizard's character as the ports show it now.
ResumeRecord captureResume(const Wizard& wizard);

// The record as text: one "key=value" line per value.
std::string encodeResume(const ResumeRecord& record);

// The record read back; nullopt when the text is damaged or inconsistent
// (unknown key or page, a value of the wrong kind, a choice out of range).
std::optional<ResumeRecord> decodeResume(const std::string& text);

// Puts the header, the tech level and the log back through the ports and the
// wizard's state into the wizard. The port has no way to set the sex: that
// is the caller's to put back.
void applyResume(const ResumeRecord& record, Wizard& wizard);

}  // namespace zv::wizard
