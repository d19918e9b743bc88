// The lock and the local socket that keep one Zelvars per store.
#include "app/single_instance.hpp"

#include <signal.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <climits>

namespace zv {

namespace {
constexpr int kTimeoutMs = 1500;
constexpr int kPauseMs = 100;

bool processExists(qint64 pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
}  // namespace

QByteArray absoluteFileName(const QByteArray& name) {
    if (name.isEmpty() || name.startsWith('/')) return name;
    // The current folder's own bytes: its name need not be UTF-8 either.
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return name;
    QByteArray folder(buffer);
    if (!folder.endsWith('/')) folder += '/';
    return folder + name;
}

SingleInstance::SingleInstance(const QString& storePath, QObject* parent)
    : QObject(parent),
      serverName_("zelvars-" +
                  QString::fromLatin1(QCryptographicHash::hash(QFileInfo(storePath).absoluteFilePath().toUtf8(),
                                                               QCryptographicHash::Sha1)
                                          .toHex()
                                          .left(16))),
      lockPath_(storePath + ".lock"),
      lock_(std::make_unique<QLockFile>(lockPath_)) {
    lock_->setStaleLockTime(0);  // a lock left by a crashed copy is recognised by its process id
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QList<QByteArray>& files, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    bool sent = false;  // the owner took our files but has not answered yet
    for (;;) {
        if (lock_->tryLock(0)) {
            listen();
            return Role::First;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            // The lock cannot even be written (a read-only folder): the store
            // cannot be written either, so there is nothing to protect.
            listen();
            return Role::First;
        }
        // Files are sent once: a busy owner may still open them later.
        if (!sent) {
            switch (handOver(files)) {
                case HandOver::Answered: return Role::Handed;
                case HandOver::NoAnswer: sent = true; break;
                case HandOver::NobodyListens: break;
            }
        }
        // The owner may be gone, now or long ago: the lock is then ours.
        // QLockFile removes a lock only when no live process holds it.
        if (lockIsStale() && lock_->removeStaleLockFile() && lock_->tryLock(0)) {
            listen();
            return Role::First;
        }
        if (waited.elapsed() >= waitMs) return Role::Blocked;
        QThread::msleep(kPauseMs);
    }
}

bool SingleInstance::lockIsStale() const {
    qint64 pid = 0;
    QString host;
    QString application;
    // Empty or garbage: a copy that died while writing it, or a power cut.
    if (!lock_->getLockInfo(&pid, &host, &application)) return true;
    // Another machine (or this one renamed) sharing the folder, and nothing
    // answered on our socket: nobody here can be reached through it.
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    return !processExists(pid);
}

qint64 SingleInstance::ownerPid() const {
    qint64 pid = 0;
    QString host;
    QString application;
    return lock_->getLockInfo(&pid, &host, &application) ? pid : 0;
}

void SingleInstance::takeOver() {
    if (!lock_->isLocked()) {
        QFile::remove(lockPath_);
        lock_->tryLock(0);
    }
    if (!server_) listen();
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // A socket left by a crashed copy; we hold the lock, so it is stale.
        QLocalServer::removeServer(serverName_);
        server_->listen(serverName_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QDataStream in(socket);
                in.startTransaction();
                QList<QByteArray> files;
                in >> files;
                if (!in.commitTransaction()) return;
                socket->write("ok");
                socket->flush();
                // Handled from the event loop, not inside the socket's own
                // signal: the handler may wait on a dialog (the save question),
                // and the later copy hangs up meanwhile, deleting this socket.
                QMetaObject::invokeMethod(
                    this, [this, files] { emit requested(files); }, Qt::QueuedConnection);
            });
        }
    });
}

SingleInstance::HandOver SingleInstance::handOver(const QList<QByteArray>& files) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kTimeoutMs)) return HandOver::NobodyListens;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    QList<QByteArray> absolute;
    for (const QByteArray& file : files) absolute << absoluteFileName(file);
    out << absolute;
    socket.write(message);
    if (!socket.waitForBytesWritten(kTimeoutMs)) return HandOver::NoAnswer;
    return socket.waitForReadyRead(kTimeoutMs) && socket.readAll() == "ok" ? HandOver::Answered : HandOver::NoAnswer;
}

}  // namespace zv
