// The lock and the local socket that keep one Zelvars per store.
#include "app/single_instance.hpp"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace zv {

namespace {
constexpr int kTimeoutMs = 1500;
}

SingleInstance::SingleInstance(const QString& storePath, QObject* parent)
    : QObject(parent),
      serverName_("zelvars-" + QString::fromLatin1(QCryptographicHash::hash(
                                                       QFileInfo(storePath).absoluteFilePath().toUtf8(),
                                                       QCryptographicHash::Sha1)
                                                       .toHex()
                                                       .left(16))),
      lock_(std::make_unique<QLockFile>(storePath + ".lock")) {
    lock_->setStaleLockTime(0);  // a lock left by a crashed copy is recognised by its process id
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QStringList& files) {
    if (lock_->tryLock(100)) {
        listen();
        return Role::First;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        // The lock cannot even be written (a read-only folder): the store
        // cannot be written either, so there is nothing to protect.
        listen();
        return Role::First;
    }
    return handOver(files) ? Role::Handed : Role::Blocked;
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
                QStringList files;
                in >> files;
                if (!in.commitTransaction()) return;
                socket->write("ok");
                socket->flush();
                emit requested(files);
            });
        }
    });
}

bool SingleInstance::handOver(const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kTimeoutMs)) return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    QStringList absolute;
    for (const QString& file : files) absolute << QFileInfo(file).absoluteFilePath();
    out << absolute;
    socket.write(message);
    if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
    return socket.waitForReadyRead(kTimeoutMs) && socket.readAll() == "ok";
}

}  // namespace zv
