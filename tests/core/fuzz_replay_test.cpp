// Every input that once crashed the character file reader under the fuzzer
// is kept and replayed here, so the fault cannot come back unnoticed (the
// sanitizer build runs this too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "charfile/character_reader.hpp"

TEST(FuzzReplay, KeptCrashInputsAreReadSafely) {
    const std::filesystem::path folder = std::filesystem::path(ZELVARS_TEST_DATA) / "fuzz-crashes";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(zv::charfile::fuzzReadBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
            << entry.path();
        ++replayed;
    }
    RecordProperty("replayed", replayed);
}
