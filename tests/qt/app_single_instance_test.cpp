// One Zelvars per store: a second copy hands its file to the first and quits
// without touching the store; a copy that cannot reach the owner gives way.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include "app/single_instance.hpp"

namespace {

// The program's Strength in a store file, read with a connection of our own.
int storedStrength(const QString& store) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(store.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Value FROM Characteristics WHERE Attribute='Strength'", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

TEST(SingleInstance, SecondCopyHandsItsFileToTheFirstAndQuits) {
    // A private install: the program finds its store beside its own folder.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath("bin");
    QDir(root.path()).mkpath("Resources");
    const QString exe = root.filePath("bin/zelvars");
    ASSERT_TRUE(QFile::copy(QString(ZELVARS_TEST_RESOURCES) + "/../bin/zelvars", exe));
    for (const char* file : {"chardata.rsd", "staticdata.rsd", "Solvane_shadow_64.jpg"})
        ASSERT_TRUE(QFile::copy(QString(ZELVARS_TEST_RESOURCES) + "/" + file, root.filePath("Resources/") + file));
    const QString store = root.filePath("Resources/chardata.rsd");
    const QString character = QStringLiteral(ZELVARS_TEST_DATA "/charfile/golden.vcr3");

    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFile::exists(store + ".lock"); })) << "the first copy takes the store";
    QThread::msleep(300);

    QProcess second;
    second.start(exe, {character});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    QThread::msleep(1000);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first copy holds the store while it runs; once it is gone (without
    // the close that would wipe the character) the file shows what it opened.
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(storedStrength(store), 7) << "the first copy opened the file";
}

TEST(SingleInstance, UnreachableOwnerBlocksTheSecondCopy) {
    QTemporaryDir root;
    const QString store = root.filePath("chardata.rsd");
    QLockFile someoneElse(store + ".lock");
    ASSERT_TRUE(someoneElse.tryLock());  // held, but nobody listens
    zv::SingleInstance instance(store);
    EXPECT_EQ(instance.claim({}), zv::SingleInstance::Role::Blocked);
}

TEST(SingleInstance, FirstCopyOwnsTheStoreAndHearsLaterOnes) {
    QTemporaryDir root;
    const QString store = root.filePath("chardata.rsd");
    zv::SingleInstance instance(store);
    EXPECT_EQ(instance.claim({}), zv::SingleInstance::Role::First);
    EXPECT_TRUE(QFile::exists(store + ".lock"));
}
