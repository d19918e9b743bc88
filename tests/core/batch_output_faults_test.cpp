// The batch generator's real program when its output cannot be written: a
// full disk or a failed write under --pdf, a read-only mount, a symlink loop.
// Each ends with the file or folder named, the system's own reason, and no
// partial file under a final name. Mounts are made in a private namespace
// that ends with the run; where the machine allows none, those cases skip.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/core_fixture.hpp"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

class BatchOutputFaults : public zv::test::CoreFixture {
protected:
    // Runs `script` with sh, BATCH naming the program; `privateMounts` runs it
    // in a mount namespace of its own.
    Outcome run(const std::string& script, bool privateMounts = false) {
        const fs::path file = folder / "script.sh";
        std::ofstream(file) << "BATCH='" << ZELVARS_BATCH_PROGRAM << "'\n" << script << "\n";
        const std::string command = std::string(privateMounts ? "unshare -rm " : "") + "sh '" + file.string() + "' >'" +
                                    (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        Outcome outcome;
        if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        outcome.out = readText(folder / "out.txt");
        outcome.err = readText(folder / "err.txt");
        return outcome;
    }
    // Whether this machine lets a test mount a small file system privately.
    bool canMount() {
        fs::create_directories(folder / "probe");
        return run("mount -t tmpfs -o size=16k none '" + (folder / "probe").string() + "'", true).status == 0;
    }
};

// A full disk, and a write refused by the file size limit: the run stops at
// the file that failed, says so by name with the reason, exits 1, and every
// record form left under its name is whole.
TEST_F(BatchOutputFaults, AFailedPdfWriteEndsTheRunWithStatusOneAndNoBrokenPdf) {
    struct Case {
        const char* label;
        bool needsMount;
        std::string setUp;  // shell lines run before the program, OUT being the folder
        const char* reason;
    };
    const Case cases[] = {
        // Character files take 2 KB, record forms about 40 KB: 8 KiB lets the
        // first character file through and fails its record form part way.
        {"a file size limit", false, "trap '' XFSZ; ulimit -f 8", "File too large"},
        // 128 KiB holds two or three characters with their forms and fails the next.
        {"a full disk", true, "mount -t tmpfs -o size=128k none \"$OUT\" || exit 99", "No space left on device"},
    };
    const bool mounts = canMount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needsMount && !mounts) {
            std::cout << "[ SKIPPED  ] " << c.label << ": this machine allows no private mount (unshare -rm)\n";
            continue;
        }
        const fs::path out = folder / "out", kept = folder / "kept";
        fs::remove_all(out);
        fs::remove_all(kept);
        fs::create_directories(out);
        fs::create_directories(kept);
        // The files are copied out before a private mount goes away with the run.
        const Outcome outcome = run("OUT='" + out.string() + "'\n" + c.setUp + "\n" +
                                        "\"$BATCH\" --count 9 --out \"$OUT\" --seed 3 --date 1/2/26 --pdf\n"
                                        "status=$?\ncp -a \"$OUT/.\" '" +
                                        kept.string() + "/'\nexit $status",
                                    c.needsMount);
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_NE(outcome.err.find("zelvars-batch: Could not save \"" + out.string() + "/character-000"),
                  std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
        int forms = 0;
        for (const auto& entry : fs::directory_iterator(kept)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.rfind(".zelvars-", 0), std::string::npos) << "temporary file left: " << name;
            if (entry.path().extension() != ".pdf") continue;
            ++forms;
            const std::string pdf = readText(entry.path());
            EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << name;
            EXPECT_NE(pdf.find("%%EOF", pdf.size() > 16 ? pdf.size() - 16 : 0), std::string::npos)
                << name << " is cut short (" << pdf.size() << " bytes)";
        }
        EXPECT_LT(forms, 9) << "the run should have stopped early";
    }
}

TEST_F(BatchOutputFaults, AnOutputFolderThatCannotBeMadeOrWrittenSaysWhy) {
    const fs::path loop = folder / "loop";
    fs::create_symlink("loop", loop);
    const fs::path dangling = folder / "dangling";
    fs::create_symlink("nowhere/at/all", dangling);
    struct Case {
        const char* label;
        bool needsMount;
        std::string setUp;
        std::string out;
        std::string message;
    };
    const std::string ro = (folder / "ro").string();
    const Case cases[] = {
        {"a symlink loop", false, "", loop.string(),
         "cannot use the folder \"" + loop.string() + "\": Too many levels of symbolic links"},
        {"a folder below a symlink loop", false, "", loop.string() + "/sub",
         "cannot use the folder \"" + loop.string() + "/sub\": Too many levels of symbolic links"},
        {"a folder below a dangling link", false, "", dangling.string() + "/sub",
         "cannot create the folder \"" + dangling.string() + "/sub\": File exists"},
        {"a folder where the system allows none", false, "", "/proc/zelvars-batch-test/deeper",
         "cannot create the folder \"/proc/zelvars-batch-test/deeper\": No such file or directory"},
        {"a new folder on a read-only mount", true, "mkdir -p '" + ro + "' && mount -t tmpfs -o ro none '" + ro + "'",
         ro + "/sub", "cannot create the folder \"" + ro + "/sub\": Read-only file system"},
        {"a read-only mount itself", true, "mkdir -p '" + ro + "' && mount -t tmpfs -o ro none '" + ro + "'", ro,
         "cannot write in the folder \"" + ro + "\": Read-only file system"},
    };
    const bool mounts = canMount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needsMount && !mounts) {
            std::cout << "[ SKIPPED  ] " << c.label << ": this machine allows no private mount (unshare -rm)\n";
            continue;
        }
        const Outcome outcome = run(c.setUp + "\n\"$BATCH\" --count 1 --out '" + c.out + "'", c.needsMount);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find("zelvars-batch: --out: " + c.message + "\n"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("Success"), std::string::npos) << outcome.err;
    }
    // What the user made stays as it was.
    EXPECT_TRUE(fs::is_symlink(loop));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(fs::read_symlink(dangling), "nowhere/at/all");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

}  // namespace
