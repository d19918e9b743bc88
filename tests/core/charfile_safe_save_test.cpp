// Saves that cannot be written keep what was there: the old file byte for
// byte, no temporary file left beside it, and a message naming the file.
// Runs as root in CI, where permission bits stop nothing, so each target is
// unwritable for a reason root cannot override.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <set>

#include "charfile/save_character.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv::test::charfile;
namespace fs = std::filesystem;
using zv::charfile::saveCharacter;

namespace {

std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// What is at `path`, in enough detail to tell it was replaced or changed.
std::string describe(const fs::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    std::string kind = std::to_string(st.st_mode) + " " + std::to_string(st.st_rdev) + " " + std::to_string(st.st_ino);
    if (S_ISREG(st.st_mode)) return kind + " file: " + readBytes(path);
    if (S_ISDIR(st.st_mode)) {
        for (const auto& name : listing(path)) kind += " " + name;
        return kind;
    }
    return kind;
}

// Lowers the file size limit for its lifetime, with the signal that comes with
// it ignored so that writes fail with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

}  // namespace

class CharfileSafeSave : public zv::test::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        saves = folder / "saves";
        fs::create_directory(saves);
        makeSampleCharacter(session);
    }
    fs::path saves;
};

TEST_F(CharfileSafeSave, ReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path path = saves / "ada.vcr3";
    writeBytes(path, "old content");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto result = saveCharacter(session, path.string(), kGoldenDate);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(readBytes(path), readBytes(goldenPath()));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(listing(saves), (std::set<std::string>{"ada.vcr3"}));
}

TEST_F(CharfileSafeSave, SavingThroughALinkWritesTheLinkedFile) {
    const fs::path target = saves / "real.vcr3";
    const fs::path link = saves / "link.vcr3";
    writeBytes(target, "old content");
    fs::create_symlink(target.filename(), link);
    ASSERT_TRUE(saveCharacter(session, link.string(), kGoldenDate).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(target), readBytes(goldenPath()));
    EXPECT_EQ(listing(saves), (std::set<std::string>{"link.vcr3", "real.vcr3"}));
}

TEST_F(CharfileSafeSave, UnwritableTargetsAreLeftAsTheyWere) {
    struct Case {
        const char* label;
        std::function<fs::path()> make;  // prepares the target, returns its path
        std::optional<fs::path> watch;   // folder where a temporary file would appear
        const char* reason;
    };
    const Case cases[] = {
        {"the full device", [] { return fs::path("/dev/full"); }, fs::path("/dev"), "not a regular file"},
        {"a pipe",
         [&] {
             mkfifo((saves / "pipe.vcr3").c_str(), 0600);
             return saves / "pipe.vcr3";
         },
         saves, "not a regular file"},
        {"a folder",
         [&] {
             fs::create_directory(saves / "folder.vcr3");
             writeBytes(saves / "folder.vcr3" / "inside.txt", "kept");
             return saves / "folder.vcr3";
         },
         saves, "it is a folder"},
        {"a folder that cannot hold files", [] { return fs::path("/proc/zelvars.vcr3"); }, std::nullopt,
         "cannot create a file in the folder \"/proc\""},
        {"a path through a regular file",
         [&] {
             writeBytes(saves / "plain.txt", "kept");
             return saves / "plain.txt" / "ada.vcr3";
         },
         saves, "Not a directory"},
        {"a missing folder", [&] { return saves / "missing" / "ada.vcr3"; }, saves, "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path path = c.make();
        const std::string before = describe(path);
        const auto watched = c.watch ? listing(*c.watch) : std::set<std::string>();
        const auto result = saveCharacter(session, path.string(), kGoldenDate);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error().find("\"" + path.string() + "\""), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
        EXPECT_EQ(describe(path), before);
        if (c.watch) {
            EXPECT_EQ(listing(*c.watch), watched);
        }
    }
}

TEST_F(CharfileSafeSave, AWriteThatFailsPartWayKeepsTheOldFile) {
    const fs::path path = saves / "ada.vcr3";
    const std::string old = "an older character, byte for byte\n";
    writeBytes(path, old);
    zv::Status result;
    {
        // The file is about 2.5 KB; the disk "fills up" after 512 bytes.
        FileSizeLimit limit(512);
        result = saveCharacter(session, path.string(), kGoldenDate);
    }
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(path.string()), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("File too large"), std::string::npos) << result.error();
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(listing(saves), (std::set<std::string>{"ada.vcr3"}));
    ASSERT_TRUE(saveCharacter(session, path.string(), kGoldenDate).ok()) << "the limit is lifted again";
}

// A save killed before its rename leaves ".zelvars-save-<pid>-<n>.tmp" behind;
// the next save into that folder clears those of dead processes, and nothing
// else: not a live process's save in progress, not a name of another making.
TEST_F(CharfileSafeSave, LeftoversOfDeadSavesAreRemovedByTheNextSave) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(getppid());

    const std::set<std::string> removed = {".zelvars-save-" + dead + "-0.tmp", ".zelvars-save-" + dead + "-17.tmp"};
    const std::set<std::string> kept = {
        ".zelvars-save-" + alive + "-3.tmp",                       // a save still running elsewhere
        ".zelvars-save-" + std::to_string(getpid()) + "-999.tmp",  // this process's own
        ".zelvars-save-" + dead + "-0.tmp.bak",
        "zelvars-save-" + dead + "-0.tmp",
        ".zelvars-save-" + dead + ".tmp",
        ".zelvars-save-" + dead + "-x.tmp",
        ".zelvars-save--" + dead + "-0.tmp",
        ".zelvars-save-0-0.tmp",
        ".zelvars-save-99999999999999999999-0.tmp",
        "notes.txt",
    };
    for (const auto& name : removed) writeBytes(saves / name, "half a character");
    for (const auto& name : kept) writeBytes(saves / name, "kept");
    // Of our naming, of a dead process, but not a file: not ours to remove.
    const std::string folderLike = ".zelvars-save-" + dead + "-5.tmp";
    const std::string linkLike = ".zelvars-save-" + dead + "-6.tmp";
    fs::create_directory(saves / folderLike);
    fs::create_symlink("notes.txt", saves / linkLike);

    ASSERT_TRUE(saveCharacter(session, (saves / "ada.vcr3").string(), kGoldenDate).ok());
    std::set<std::string> expected = kept;
    expected.insert({"ada.vcr3", folderLike, linkLike});
    EXPECT_EQ(listing(saves), expected);
    EXPECT_EQ(readBytes(saves / "notes.txt"), "kept");
}
