// The few ways the core reaches the screen: the main window's header, the
// creation log, the choices the rules ask the user for mid-operation, and the
// failure report. The Qt views implement them; tests and the batch generator
// use the plain implementations of core/plain_ports.hpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zv {

// The text fields of the main window's header that the rules write.
enum class HeaderField { Name, Nobility, Str, Dex, End, Int, Edu, Soc, Age, Office, Rank, Term };
inline constexpr std::size_t kHeaderFieldCount = 12;

enum class Sex { None, Male, Female };

// The home world's tech levels a character can come from, and the level read
// while none is chosen.
inline constexpr int kHighestHomeTechLevel = 15;
inline constexpr int kLowestHomeTechLevel = 7;
inline constexpr int kNoHomeTechLevel = 0;
constexpr bool isHomeTechLevel(int level) { return level >= kLowestHomeTechLevel && level <= kHighestHomeTechLevel; }

// The window's tech level menu lists the levels from the highest down: its
// number of rows, and the level at a row (0 the top).
inline constexpr int kHomeTechLevelRows = kHighestHomeTechLevel - kLowestHomeTechLevel + 1;
constexpr int homeTechLevelAtRow(int row) { return kHighestHomeTechLevel - row; }

class HeaderPort {
public:
    virtual ~HeaderPort() = default;
    virtual void setText(HeaderField field, const std::string& text) = 0;
    virtual std::string text(HeaderField field) const = 0;
    // The sex radio buttons: which one is selected, if any.
    virtual Sex sex() const = 0;
    // The home tech level chosen, kNoHomeTechLevel while none is; setting a
    // level outside 7..15 leaves none chosen.
    virtual int homeTechLevel() const = 0;
    virtual void setHomeTechLevel(int level) = 0;
};

// The creation log: one line per event, lines separated by "\n".
class LogPort {
public:
    virtual ~LogPort() = default;
    virtual void append(const std::string& line) = 0;
    virtual void boldLastLine() = 0;
    virtual void clear() = 0;
    // The whole text, each line followed by "\n".
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // The lines set in bold (numbered from 0), and setting them again after
    // setText(), which leaves none: how a cancelled action puts the log back.
    virtual std::vector<int> boldLineNumbers() const = 0;
    virtual void setBoldLines(const std::vector<int>& lines) = 0;
};

enum class WeaponKind { Blade, Gun };

struct WeaponChoice {
    std::string weapon;
    bool increaseSkill = false;  // raise the skill instead of taking the weapon
};

// Choices the rules need from the user while an operation runs. Each call
// blocks until the user has chosen (a modal dialog in the window).
class ChoicePort {
public:
    virtual ~ChoicePort() = default;
    // One of `skills` (never empty) for the generic skill.
    virtual std::string pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) = 0;
    // One of `weapons` (never empty); the increase option may only be chosen
    // for a weapon the character already holds as a benefit.
    virtual WeaponChoice pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) = 0;
};

// Beep and a modal message: the one way a failure reaches the user.
class FailurePort {
public:
    virtual ~FailurePort() = default;
    virtual void databaseError(const std::string& text) = 0;
};

struct Ports {
    HeaderPort* header;
    LogPort* log;
    ChoicePort* choices;
    FailurePort* failures;
};

}  // namespace zv
