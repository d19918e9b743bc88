// One Zelvars per store: a second copy hands its file to the first and quits
// without touching the store; a lock nobody can own any more is taken over; a
// live owner that does not answer blocks a later copy until the user decides.
#include <gtest/gtest.h>

#include <atomic>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/single_instance.hpp"
#include "store/store_keys.hpp"

namespace {

// The program's Strength in a store file, read with a connection of our own.
int storedStrength(const QString& store) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(store.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql =
            std::string("SELECT Value FROM Characteristics WHERE Attribute='") + zv::store::key::kStrength + "'";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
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

// A private install: the program finds its store beside its own folder.
void makePrivateInstall(const QTemporaryDir& root) {
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath("bin");
    QDir(root.path()).mkpath("Resources");
    ASSERT_TRUE(QFile::copy(QString(ZELVARS_TEST_RESOURCES) + "/../bin/zelvars", root.filePath("bin/zelvars")));
    for (const char* file : {"chardata.rsd", "staticdata.rsd", "Solvane_shadow_64.jpg"})
        ASSERT_TRUE(QFile::copy(QString(ZELVARS_TEST_RESOURCES) + "/" + file, root.filePath("Resources/") + file));
}

const QString kGoldenCharacter = QStringLiteral(ZELVARS_TEST_DATA "/charfile/golden.vcr3");

// Whether a running copy owns the store and answers a later copy (one that
// asks it for nothing).
bool answers(const QString& store) {
    zv::app::SingleInstance probe(store);
    return probe.claim({}, 0) == zv::app::SingleInstance::Role::Handed;
}

// The environment with config and cache folders inside `root`: the copies'
// recent files list shows what the first opened, and the user's own list
// and cached files are left alone.
QProcessEnvironment withOwnConfig(const QTemporaryDir& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
    return environment;
}

// The text of every settings file under a config folder, where the program
// keeps its recent files list.
QString recentFilesIn(const QString& configFolder) {
    QString text;
    QDirIterator it(configFolder, {"*.conf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// Starts `program` with arguments given as raw bytes (QProcess would encode
// them as text); the child is reaped by a thread of its own, so its process
// id stops existing as soon as it ends.
pid_t spawnRaw(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A lock file as QLockFile writes it, with its process id, program name and
// host name replaced where given.
QByteArray lockText(const QString& folder, const QByteArray& pid, const QByteArray& app, const QByteArray& host) {
    const QString path = folder + "/model.lock";
    QByteArray text;
    {
        QLockFile model(path);
        if (!model.tryLock()) return {};
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) text = file.readAll();
    }
    QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3) return text;
    if (!pid.isEmpty()) lines[0] = pid;
    if (!app.isEmpty()) lines[1] = app;
    if (!host.isEmpty()) lines[2] = host;
    return lines.join('\n');
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

TEST(SingleInstance, SecondCopyHandsItsFileToTheFirstAndQuits) {
    QTemporaryDir root;
    ASSERT_NO_FATAL_FAILURE(makePrivateInstall(root));
    const QString exe = root.filePath("bin/zelvars");
    const QString store = root.filePath("Resources/chardata.rsd");
    const QString character = kGoldenCharacter;
    const QProcessEnvironment environment = withOwnConfig(root);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFile::exists(store + ".lock"); })) << "the first copy takes the store";
    ASSERT_TRUE(waitFor([&] { return answers(store); })) << "the first copy answers";

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(exe, {character});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return recentFilesIn(root.filePath("config")).contains(character); }))
        << "the first copy opened the file it was handed";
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
    ASSERT_TRUE(someoneElse.tryLock());  // held by a live process, but nobody listens
    zv::app::SingleInstance instance(store);
    EXPECT_EQ(instance.claim({}, 300), zv::app::SingleInstance::Role::Blocked);
    EXPECT_EQ(instance.ownerPid(), QCoreApplication::applicationPid()) << "the message can name the process";
    // The user may start anyway: this copy then holds the lock.
    instance.takeOver();
    EXPECT_TRUE(QFile::exists(store + ".lock"));
}

TEST(SingleInstance, FirstCopyOwnsTheStoreAndHearsLaterOnes) {
    QTemporaryDir root;
    const QString store = root.filePath("chardata.rsd");
    zv::app::SingleInstance instance(store);
    EXPECT_EQ(instance.claim({}), zv::app::SingleInstance::Role::First);
    EXPECT_TRUE(QFile::exists(store + ".lock"));
}

// The first copy's answer to a request may wait on a dialog (the save
// question) while the later copy hangs up: the request outlives its connection.
TEST(SingleInstance, ARequestAnsweredUnderADialogOutlivesItsConnection) {
    QTemporaryDir root;
    const QString store = root.filePath("chardata.rsd");
    zv::app::SingleInstance first(store);
    ASSERT_EQ(first.claim({}), zv::app::SingleInstance::Role::First);
    std::atomic<bool> laterDone{false};
    QList<QByteArray> requested;
    QObject::connect(&first, &zv::app::SingleInstance::requested, [&](const QList<QByteArray>& files) {
        requested = files;
        // A nested event loop, as a modal dialog runs, until the later copy has gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return laterDone.load(); }, 5000));
        QTest::qWait(50);
    });
    zv::app::SingleInstance::Role laterRole = zv::app::SingleInstance::Role::Blocked;
    std::thread later([&] {
        zv::app::SingleInstance second(store);
        laterRole = second.claim({"/tmp/handed.vcr3"});
        laterDone = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return laterDone.load() && !requested.isEmpty(); }, 5000));
    later.join();
    QTest::qWait(50);
    EXPECT_EQ(laterRole, zv::app::SingleInstance::Role::Handed);
    EXPECT_EQ(requested, QList<QByteArray>{"/tmp/handed.vcr3"});
}

// Leftovers of a power cut, a renamed host or a folder shared between
// machines: nobody can own them, so this copy takes over without a word.
TEST(SingleInstance, BadLockFilesAreTakenOverSilently) {
    QTemporaryDir root;
    const QString store = root.filePath("chardata.rsd");
    const pid_t dead = spawnRaw({"true"});
    ASSERT_GT(dead, 0);
    waitExit(dead);
    const QByteArray ourPid = QByteArray::number(QCoreApplication::applicationPid());
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"garbage", QByteArray("\xff\xfe not a lock \x01\n\n")},
        {"process gone on this host", lockText(root.path(), QByteArray::number(dead), {}, {})},
        {"other host, nothing answers", lockText(root.path(), ourPid, {}, "another-machine.example")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(writeFile(store + ".lock", c.content));
        zv::app::SingleInstance instance(store);
        EXPECT_EQ(instance.claim({}, 1000), zv::app::SingleInstance::Role::First);
        EXPECT_EQ(instance.ownerPid(), QCoreApplication::applicationPid()) << "the lock is ours now";
    }
}

// The first copy dies while a second is trying to reach it: the second
// starts in its place (and opens its own files) instead of giving up.
TEST(SingleInstance, SecondCopyTakesOverWhenTheFirstDiesWhileItWaits) {
    QTemporaryDir root;
    const QString store = root.filePath("chardata.rsd");
    const pid_t first = spawnRaw({"sleep", "1"});
    ASSERT_GT(first, 0);
    std::thread reaper([first] { waitExit(first); });
    ASSERT_NO_FATAL_FAILURE(writeFile(store + ".lock", lockText(root.path(), QByteArray::number(first), "sleep", {})));
    zv::app::SingleInstance instance(store);
    const auto role = instance.claim({}, 20000);
    reaper.join();
    EXPECT_EQ(role, zv::app::SingleInstance::Role::First);
}

// The desktop hands over file names as the file system spells them; one in
// Latin-1 (not valid UTF-8) reaches the first copy and opens there.
TEST(SingleInstance, Latin1FileNameFromTheCommandLineOpens) {
    QTemporaryDir root;
    ASSERT_NO_FATAL_FAILURE(makePrivateInstall(root));
    const QString exe = root.filePath("bin/zelvars");
    const QString store = root.filePath("Resources/chardata.rsd");
    const std::string latin1 = root.path().toStdString() + "/caf\xe9-\xc5sa.vcr3";
    std::filesystem::copy_file(kGoldenCharacter.toStdString(), latin1);

    QProcess first;
    first.setProcessEnvironment(withOwnConfig(root));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFile::exists(store + ".lock"); })) << "the first copy takes the store";
    ASSERT_TRUE(waitFor([&] { return answers(store); })) << "the first copy answers";

    // The second copy hands over and quits; it needs no config of its own.
    const pid_t second = spawnRaw({exe.toStdString(), latin1});
    ASSERT_GT(second, 0);
    EXPECT_EQ(waitExit(second), 0) << "handed over";
    // The recent files list names it as the file system decodes it; its
    // ASCII end is enough to see it there.
    EXPECT_TRUE(waitFor([&] { return recentFilesIn(root.filePath("config")).contains("sa.vcr3"); }))
        << "the first copy opened the file it was handed";
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(storedStrength(store), 7) << "the first copy opened the Latin-1 named file";
    std::filesystem::remove(latin1);  // QTemporaryDir could not name it to remove it
}
