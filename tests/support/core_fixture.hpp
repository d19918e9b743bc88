// Test ground for the core: fresh copies of the real database files in a
// temporary folder, scripted dice, and the plain header, log, choices and
// failure recorder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charfile/file_dates.hpp"
#include "core/plain_ports.hpp"
#include "rules/module_state.hpp"
#include "store/dice.hpp"
#include "store/session.hpp"

namespace zv::test {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder;     // this test's own folder
    std::filesystem::path storePath;  // its chardata.rsd
    std::filesystem::path rulesPath;  // its staticdata.rsd
    // This test's own session: a file store on its copy of chardata.rsd,
    // playing by its copy of staticdata.rsd (both followed as SetUp names
    // them), with its own ports, dice, term state and file dates. Made with
    // the fixture, before anything the test holds (a wizard, a window), and
    // dropped after it. Tests hand it to what they call.
    store::Session session;
    store::ScriptedDice dice;

    PlainHeader& header() { return session.plain().header; }
    PlainLog& log() { return session.plain().log; }
    PlainChoices& choices() { return session.plain().choices; }
    std::vector<std::string>& failures() { return session.plain().failures.reports; }
    std::vector<std::string> logLines() { return session.plain().log.lines(); }

    // Runs SQL on this test's copy of a database file (to damage it, say).
    void execOn(const std::filesystem::path& file, const std::string& sql);
    // Drops the kept connections so the next operation reopens the files.
    void reconnect();
};

}  // namespace zv::test
