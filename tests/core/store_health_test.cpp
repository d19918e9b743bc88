// The start-up check sets an unusable store aside, keeps it, and starts a
// fresh one; a healthy store, or one another program holds, is left exactly
// as it is; a store the user cannot write moves to the user's own folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "store/character_store.hpp"
#include "store/resource_files.hpp"
#include "store/store_health.hpp"
#include "store/store_keys.hpp"
#include "store/store_location.hpp"
#include "tests/support/core_fixture.hpp"

using zv::store::StoreHealth;
using zv::test::CoreFixture;
namespace key = zv::store::key;

namespace {

// The check's verdict in a word, for comparing and for tables of cases.
std::string verdict(const StoreHealth& health) {
    if (!health) return health.detail() == zv::store::StoreFault::InUse ? "in use" : "unusable";
    switch (health->state) {
        case zv::store::UsableStore::State::Healthy: return "healthy";
        case zv::store::UsableStore::State::Created: return "created";
        case zv::store::UsableStore::State::Replaced: return "replaced";
    }
    return "?";
}

}  // namespace

class StoreHealthCheck : public CoreFixture {
protected:
    std::string readAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(StoreHealthCheck, UnusableStoresAreKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    auto overwrite = [this](const std::string& bytes) {
        std::ofstream(storePath, std::ios::binary | std::ios::trunc) << bytes;
    };
    const Case cases[] = {
        {"empty file", [&] { overwrite(""); }},
        {"garbage", [&] { overwrite(std::string(8192, '\x5a')); }},
        {"truncated",
         [&] {
             const std::string whole = readAll(storePath);
             overwrite(whole.substr(0, whole.size() / 2));
         }},
        {"table missing", [&] { execOn(storePath, "DROP TABLE Benefits"); }},
        {"column renamed", [&] { execOn(storePath, "ALTER TABLE Skills RENAME COLUMN Level TO Lvl"); }},
        {"key row missing",
         [&] { execOn(storePath, std::string("DELETE FROM Characteristics WHERE Attribute='") + key::kCash + "'"); }},
    };
    for (const auto& c : cases) {
        reconnect();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ZELVARS_TEST_RESOURCES "/chardata.rsd", storePath);
        c.damage();
        const std::string damagedBytes = readAll(storePath);

        const StoreHealth health = zv::store::prepareStore(storePath.string());
        ASSERT_EQ(verdict(health), "replaced") << c.name;
        EXPECT_EQ(readAll(health->keptAs), damagedBytes) << c.name << ": the old file is kept unchanged";
        EXPECT_NE(zv::store::describe(health).find(health->keptAs), std::string::npos) << c.name;

        Module1::SaveInt(session, key::kCash, 5);
        EXPECT_EQ(Module1::GetInt(session, key::kCash), 5) << c.name << ": the fresh store works";
        EXPECT_TRUE(failures().empty()) << c.name;
    }
}

// A key row is found whatever the letter case of its name, as every lookup
// of the store ignores it; a name stored as a blob names nothing.
TEST_F(StoreHealthCheck, KeyRowsAreFoundIgnoringLetterCaseOnly) {
    const std::string row = std::string(" WHERE Attribute = '") + key::kCash + "'";
    const struct {
        const char* name;
        std::string change;
        const char* verdict;
    } cases[] = {
        {"name in capitals", "UPDATE Characteristics SET Attribute = upper(Attribute)" + row, "healthy"},
        {"name as a blob", "UPDATE Characteristics SET Attribute = CAST(Attribute AS BLOB)" + row, "replaced"},
    };
    for (const auto& c : cases) {
        reconnect();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ZELVARS_TEST_RESOURCES "/chardata.rsd", storePath);
        execOn(storePath, c.change);

        const StoreHealth health = zv::store::prepareStore(storePath.string());
        ASSERT_EQ(verdict(health), c.verdict) << c.name;
        if (health->state == zv::store::UsableStore::State::Replaced) {
            EXPECT_EQ(health->problem, std::string("the value ") + key::kCash + " is missing") << c.name;
        }
    }
}

TEST_F(StoreHealthCheck, HealthyStoreIsLeftAlone) {
    Module1::SaveInt(session, key::kStrength, 8);
    Module1::AddSkill(session, "Pilot");
    reconnect();
    EXPECT_EQ(verdict(zv::store::prepareStore(storePath.string())), "healthy");
    EXPECT_EQ(Module1::GetInt(session, key::kStrength), 8);
    EXPECT_EQ(Module1::SkillLevel(session, "Pilot"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << "nothing set aside";
}

TEST_F(StoreHealthCheck, MissingStoreIsCreated) {
    reconnect();
    std::filesystem::remove(storePath);
    EXPECT_EQ(verdict(zv::store::prepareStore(storePath.string())), "created");
    EXPECT_EQ(Module1::GetInt(session, key::kAge), 0);
    EXPECT_TRUE(failures().empty());
}

TEST_F(StoreHealthCheck, ReadOnlyStoreIsReportedNotMoved) {
    // Root ignores file modes, so the store is made immutable instead.
    reconnect();
    if (std::system(("chattr +i " + storePath.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "this file system cannot mark files immutable";
    const StoreHealth health = zv::store::prepareStore(storePath.string());
    Module1::SaveInt(session, key::kStrength, 3);
    const auto reports = failures();
    std::system(("chattr -i " + storePath.string()).c_str());

    EXPECT_EQ(verdict(health), "unusable");
    EXPECT_NE(zv::store::describe(health).find("cannot be written"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(storePath));
    ASSERT_FALSE(reports.empty()) << "a write to a read-only store is reported";
    EXPECT_EQ(reports.front().rfind("Database Error: ", 0), 0u);
}

// A system-wide install leaves the resource folder unwritable for its users:
// each then keeps a store of their own instead of meeting a write error at
// every click. Root ignores file modes, so "unwritable" is made immutable.
TEST_F(StoreHealthCheck, StoreMovesToTheUsersFolderOnlyWhenTheResourceFolderIsNotTheirs) {
    const auto resources = folder / "install" / "Resources";
    const auto shipped = resources / "chardata.rsd";
    const auto userFolder = folder / "home" / "zelvars";
    const auto userStore = (userFolder / "chardata.rsd").string();
    std::filesystem::create_directories(resources);
    std::filesystem::copy_file(ZELVARS_TEST_RESOURCES "/chardata.rsd", shipped);
    auto immutable = [](const std::filesystem::path& p, bool on) {
        return std::system(((on ? "chattr +i " : "chattr -i ") + p.string() + " 2>/dev/null").c_str()) == 0;
    };

    EXPECT_EQ(zv::store::storeLocation(shipped.string(), userFolder.string()), shipped.string());
    EXPECT_FALSE(std::filesystem::exists(userFolder)) << "nothing made for a writable install";
    EXPECT_EQ(zv::store::storeLocation((resources / "absent.rsd").string(), userFolder.string()),
              (resources / "absent.rsd").string())
        << "a missing store is made where it belongs";

    if (!immutable(shipped, true)) GTEST_SKIP() << "this file system cannot mark files immutable";
    const std::string forFile = zv::store::storeLocation(shipped.string(), userFolder.string());
    const std::string noUserFolder = zv::store::storeLocation(shipped.string(), "");
    immutable(shipped, false);
    EXPECT_EQ(forFile, userStore) << "the store file cannot be written";
    EXPECT_TRUE(std::filesystem::is_directory(userFolder));
    EXPECT_EQ(noUserFolder, shipped.string()) << "no user folder: the start-up check reports";

    // An installed copy's folder is the system's even where this user (root)
    // could write it.
    {
        std::ofstream(resources / zv::store::kInstalledForAllUsers) << "installed\n";
        EXPECT_TRUE(zv::store::storeNeedsUserFolder(shipped.string()));
        EXPECT_EQ(zv::store::storeLocation(shipped.string(), userFolder.string()), userStore);
        std::filesystem::remove(resources / zv::store::kInstalledForAllUsers);
        EXPECT_FALSE(zv::store::storeNeedsUserFolder(shipped.string()));
    }

    ASSERT_TRUE(immutable(resources, true));
    const std::string forFolder = zv::store::storeLocation(shipped.string(), userFolder.string());
    immutable(resources, false);
    EXPECT_EQ(forFolder, userStore) << "the folder cannot take the journal files";

    // The user's store is then made and checked like any other.
    reconnect();
    Module1::chardbFile = forFolder;
    EXPECT_EQ(verdict(zv::store::prepareStore(forFolder)), "created");
    Module1::SaveInt(session, key::kCash, 7);
    EXPECT_EQ(Module1::GetInt(session, key::kCash), 7);
    EXPECT_TRUE(failures().empty());
}

// A store another program is using is busy, not damaged: the check waits a
// little, then reports it and leaves the file and its journal exactly as they
// are, whoever holds the lock (a connection here, or another process).
TEST_F(StoreHealthCheck, StoreHeldByAnotherProgramIsNeitherRenamedNorReplaced) {
    struct Holder {
        sqlite3* db = nullptr;
        pid_t child = 0;
        int release = -1;  // the child waits for this pipe to close
    };
    auto holdWith = [this](const char* journalMode, const char* begin) {
        Holder holder;
        EXPECT_EQ(sqlite3_open(storePath.c_str(), &holder.db), SQLITE_OK);
        const std::string sql = std::string("PRAGMA journal_mode=") + journalMode + "; " + begin +
                                "; UPDATE Characteristics SET Value = 9 WHERE Attribute = '" + key::kStrength + "';";
        EXPECT_EQ(sqlite3_exec(holder.db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(holder.db);
        return holder;
    };
    // Another process holding SQLite's lock bytes on a file that does not
    // read as a database (say, one it is in the middle of writing).
    auto holdFromAnotherProcess = [this] {
        std::ofstream(storePath, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
        Holder holder;
        int ready[2];
        int release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        holder.child = fork();
        if (holder.child == 0) {
            close(ready[0]);
            close(release[1]);
            const int fd = ::open(storePath.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0x40000000;
            lock.l_len = 1;
            const char ok = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char ignored;
            (void)!read(release[0], &ignored, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char ok = 'n';
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
        close(ready[0]);
        holder.release = release[1];
        return holder;
    };
    const struct {
        const char* name;
        std::function<Holder()> hold;
        const char* journal;  // a file beside the store that must stay put
    } cases[] = {
        {"rollback journal, exclusive transaction", [&] { return holdWith("DELETE", "BEGIN EXCLUSIVE"); }, "-journal"},
        {"write-ahead log, open write", [&] { return holdWith("WAL", "BEGIN IMMEDIATE"); }, "-wal"},
        {"another process, file unreadable as a database", holdFromAnotherProcess, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reconnect();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ZELVARS_TEST_RESOURCES "/chardata.rsd", storePath);
        Holder holder = c.hold();
        const std::string storeBytes = readAll(storePath);
        const std::string journal = c.journal ? storePath.string() + c.journal : std::string();
        const std::string journalBytes = c.journal ? readAll(journal) : std::string();
        if (c.journal) {
            ASSERT_TRUE(std::filesystem::exists(journal));
        }

        const StoreHealth health = zv::store::prepareStore(storePath.string(), 50);
        EXPECT_EQ(verdict(health), "in use");
        EXPECT_NE(zv::store::describe(health).find("in use by another program"), std::string::npos)
            << zv::store::describe(health);
        EXPECT_FALSE(health.ok()) << "nothing was set aside";
        EXPECT_EQ(readAll(storePath), storeBytes) << "the store is neither moved nor replaced";
        if (c.journal) {
            EXPECT_EQ(readAll(journal), journalBytes) << "the other program's journal stays";
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();

        // Once the other program lets go, the store is used as it is.
        if (holder.db) {
            sqlite3_exec(holder.db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(holder.db);
            EXPECT_EQ(verdict(zv::store::prepareStore(storePath.string(), 50)), "healthy");
            EXPECT_EQ(Module1::GetInt(session, key::kStrength), 9) << "the other program's change is kept";
        } else {
            close(holder.release);
            int status = 0;
            waitpid(holder.child, &status, 0);
            EXPECT_EQ(verdict(zv::store::prepareStore(storePath.string(), 50)), "replaced")
                << "with nobody holding it, the damage is real";
        }
        EXPECT_TRUE(failures().empty());
    }
}

// A store path that is the user's link to a missing file: the link is theirs
// and stays; the store is made where it points, if that folder exists.
TEST_F(StoreHealthCheck, LinkToAMissingStoreIsNeverRemoved) {
    const struct {
        const char* name;
        const char* target;
        std::string expected;
    } cases[] = {
        {"target folder exists", "elsewhere/chardata.rsd", "created"},
        {"target folder missing", "gone/chardata.rsd", "unusable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reconnect();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "elsewhere");
        const auto target = folder / c.target;
        std::filesystem::create_symlink(target, storePath);

        const StoreHealth health = zv::store::prepareStore(storePath.string());
        EXPECT_EQ(verdict(health), c.expected) << zv::store::describe(health);
        EXPECT_TRUE(std::filesystem::is_symlink(storePath)) << "the user's link stays";
        EXPECT_EQ(std::filesystem::read_symlink(storePath), target);
        if (c.expected == "created") {
            EXPECT_TRUE(std::filesystem::is_regular_file(target));
            Module1::SaveInt(session, key::kCash, 3);
            EXPECT_EQ(Module1::GetInt(session, key::kCash), 3);
            EXPECT_TRUE(failures().empty());
        } else {
            EXPECT_NE(zv::store::describe(health).find(target.string()), std::string::npos)
                << "the message names where it points";
        }
    }
}

// The user's own folder follows the desktop's rules, and there is none
// without HOME (root's store would otherwise land in "/.local/share").
TEST(UserDataFolder, FollowsTheDesktopAndIsEmptyWithoutHome) {
    const struct {
        const char* home;
        const char* xdgDataHome;
        const char* expected;
    } cases[] = {
        {"/home/ann", nullptr, "/home/ann/.local/share/Zelvars"},
        {"/home/ann", "/data/ann", "/data/ann/Zelvars"},
        {"/home/ann", "relative/data", "/home/ann/.local/share/Zelvars"},
        {nullptr, "/data/ann", "/data/ann/Zelvars"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "relative/data", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zv::store::userDataFolder(c.home, c.xdgDataHome), c.expected)
            << (c.home ? c.home : "(unset)") << " / " << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
}
