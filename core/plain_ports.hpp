// In-memory implementations of the screen ports, for running the core
// without a window: the batch generator, the tests, and the defaults.
#pragma once

#include "core/ports.hpp"

#include <array>
#include <functional>
#include <set>

namespace zv {

class PlainHeader : public HeaderPort {
public:
    void setText(HeaderField field, const std::string& text) override;
    std::string text(HeaderField field) const override;
    Sex sex() const override { return sex_; }
    void setSex(Sex sex) { sex_ = sex; }
    int homeTechLevel() const override { return homeTechLevel_; }
    void setHomeTechLevel(int level) override { homeTechLevel_ = isHomeTechLevel(level) ? level : kNoHomeTechLevel; }

private:
    std::array<std::string, 12> fields_{};
    Sex sex_ = Sex::Male;
    int homeTechLevel_ = kHighestHomeTechLevel;
};

class PlainLog : public LogPort {
public:
    void append(const std::string& line) override;
    void boldLastLine() override;
    void clear() override;
    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    std::vector<int> boldLineNumbers() const override { return {bold_.begin(), bold_.end()}; }
    void setBoldLines(const std::vector<int>& lines) override;

    std::vector<std::string> lines() const;
    // Line numbers (from 0) set in bold.
    const std::set<int>& boldLines() const { return bold_; }

private:
    std::string text_;
    int lineCount_ = 0;
    std::set<int> bold_;
};

// Takes the first option, or whatever the function given says.
class PlainChoices : public ChoicePort {
public:
    std::function<std::string(const std::string&, const std::vector<std::string>&)> onSkill;
    std::function<WeaponChoice(WeaponKind, const std::vector<std::string>&)> onWeapon;

    std::string pickSpecificSkill(const std::string& generic, const std::vector<std::string>& skills) override;
    WeaponChoice pickWeapon(WeaponKind kind, const std::vector<std::string>& weapons) override;
};

// Keeps every report; writes it to standard error as well unless told not to.
class PlainFailures : public FailurePort {
public:
    void databaseError(const std::string& text) override;
    std::vector<std::string> reports;
    bool echo = true;
};

}  // namespace zv
