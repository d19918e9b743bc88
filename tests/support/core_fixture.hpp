// Test ground for the core: fresh copies of the real database files in a
// temporary folder, scripted dice, and the plain header, log, choices and
// failure recorder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charfile/file_dates.hpp"
#include "rules/module_state.hpp"
#include "store/dice.hpp"
#include "core/plain_ports.hpp"

namespace zv::test {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder;     // this test's own folder
    std::filesystem::path storePath;  // its chardata.rsd
    std::filesystem::path rulesPath;  // its staticdata.rsd
    ScriptedDice dice;
    // Fresh term state and file dates for code that runs without a wizard; a
    // wizard made by the test binds its own over them.
    TermState term;
    FileDates fileDates;
    BoundTermState::Binding termBinding{term};
    BoundFileDates::Binding fileDatesBinding{fileDates};

    PlainHeader& header() { return plainHeader(); }
    PlainLog& log() { return plainLog(); }
    PlainChoices& choices() { return plainChoices(); }
    std::vector<std::string>& failures() { return plainFailures().reports; }
    std::vector<std::string> logLines() { return plainLog().lines(); }

    // Runs SQL on this test's copy of a database file (to damage it, say).
    void execOn(const std::filesystem::path& file, const std::string& sql);
    // Drops the kept connections so the next operation reopens the files.
    void reconnect();
};

}  // namespace zv::test
