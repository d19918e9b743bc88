// The start-up check sets an unusable store aside, keeps it, and starts a
// fresh one; a healthy store is left exactly as it is; a store the user
// cannot write moves to the user's own folder.
#include <gtest/gtest.h>

#include <fstream>

#include "store/character_store.hpp"
#include "store/resource_files.hpp"
#include "store/store_health.hpp"
#include "store/store_location.hpp"
#include "tests/support/core_fixture.hpp"

using zv::StoreHealth;
using zv::test::CoreFixture;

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
        {"column renamed",
         [&] { execOn(storePath, "ALTER TABLE Skills RENAME COLUMN Level TO Lvl"); }},
        {"key row missing",
         [&] { execOn(storePath, "DELETE FROM Characteristics WHERE Attribute='Cash'"); }},
    };
    for (const auto& c : cases) {
        reconnect();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ZELVARS_TEST_RESOURCES "/chardata.rsd", storePath);
        c.damage();
        const std::string damagedBytes = readAll(storePath);

        const StoreHealth health = zv::prepareStore(storePath.string());
        ASSERT_EQ(health.state, StoreHealth::State::Replaced) << c.name;
        EXPECT_EQ(readAll(health.keptAs), damagedBytes) << c.name << ": the old file is kept unchanged";
        EXPECT_NE(zv::describe(health).find(health.keptAs), std::string::npos) << c.name;

        Module1::SaveInt("Cash", 5);
        EXPECT_EQ(Module1::GetInt("Cash"), 5) << c.name << ": the fresh store works";
        EXPECT_TRUE(failures().empty()) << c.name;
    }
}

TEST_F(StoreHealthCheck, HealthyStoreIsLeftAlone) {
    Module1::SaveInt("Strength", 8);
    Module1::AddSkill("Pilot");
    reconnect();
    EXPECT_EQ(zv::prepareStore(storePath.string()).state, StoreHealth::State::Healthy);
    EXPECT_EQ(Module1::GetInt("Strength"), 8);
    EXPECT_EQ(Module1::SkillLevel("Pilot"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << "nothing set aside";
}

TEST_F(StoreHealthCheck, MissingStoreIsCreated) {
    reconnect();
    std::filesystem::remove(storePath);
    EXPECT_EQ(zv::prepareStore(storePath.string()).state, StoreHealth::State::Created);
    EXPECT_EQ(Module1::GetInt("Age"), 0);
    EXPECT_TRUE(failures().empty());
}

TEST_F(StoreHealthCheck, ReadOnlyStoreIsReportedNotMoved) {
    // Root ignores file modes, so the store is made immutable instead.
    reconnect();
    if (std::system(("chattr +i " + storePath.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "this file system cannot mark files immutable";
    const StoreHealth health = zv::prepareStore(storePath.string());
    Module1::SaveInt("Strength", 3);
    const auto reports = failures();
    std::system(("chattr -i " + storePath.string()).c_str());

    EXPECT_EQ(health.state, StoreHealth::State::Unusable);
    EXPECT_NE(zv::describe(health).find("cannot be written"), std::string::npos);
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

    EXPECT_EQ(zv::storeLocation(shipped.string(), userFolder.string()), shipped.string());
    EXPECT_FALSE(std::filesystem::exists(userFolder)) << "nothing made for a writable install";
    EXPECT_EQ(zv::storeLocation((resources / "absent.rsd").string(), userFolder.string()),
              (resources / "absent.rsd").string())
        << "a missing store is made where it belongs";

    if (!immutable(shipped, true)) GTEST_SKIP() << "this file system cannot mark files immutable";
    const std::string forFile = zv::storeLocation(shipped.string(), userFolder.string());
    const std::string noUserFolder = zv::storeLocation(shipped.string(), "");
    immutable(shipped, false);
    EXPECT_EQ(forFile, userStore) << "the store file cannot be written";
    EXPECT_TRUE(std::filesystem::is_directory(userFolder));
    EXPECT_EQ(noUserFolder, shipped.string()) << "no user folder: the start-up check reports";

    ASSERT_TRUE(immutable(resources, true));
    const std::string forFolder = zv::storeLocation(shipped.string(), userFolder.string());
    immutable(resources, false);
    EXPECT_EQ(forFolder, userStore) << "the folder cannot take the journal files";

    // The user's store is then made and checked like any other.
    reconnect();
    Module1::chardbFile = forFolder;
    EXPECT_EQ(zv::prepareStore(forFolder).state, StoreHealth::State::Created);
    Module1::SaveInt("Cash", 7);
    EXPECT_EQ(Module1::GetInt("Cash"), 7);
    EXPECT_TRUE(failures().empty());
}
