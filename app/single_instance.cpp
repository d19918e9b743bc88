// The lock and the local socket that keep one Zelvars per store.
#include "app/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>

#include "store/unique_fd.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace zv::app {

namespace {
constexpr int kTimeoutMs = 1500;
constexpr int kPauseMs = 100;

bool processExists(qint64 pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The socket's address; false when the path is too long for one.
bool socketAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Waits for `events` on `fd` until `deadline` runs out; false on time-out.
bool waitFor(int fd, short events, const QElapsedTimer& clock, int deadlineMs) {
    for (;;) {
        const qint64 left = deadlineMs - clock.elapsed();
        if (left <= 0) return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}
}  // namespace

// A later copy connected to us, and what it has sent so far.
struct SingleInstance::Client {
    store::UniqueFd fd;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
    bool answered = false;
};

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
      // In the temporary folder, named after the store it guards.
      socketPath_(QFile::encodeName(QDir::tempPath()) + "/zelvars-" +
                  QCryptographicHash::hash(QFileInfo(storePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
                      .toHex()
                      .left(16)),
      lockPath_(storePath + ".lock"),
      lock_(std::make_unique<QLockFile>(lockPath_)) {
    lock_->setStaleLockTime(0);  // a lock left by a crashed copy is recognised by its process id
}

SingleInstance::~SingleInstance() {
    // The notifiers go before the descriptors they watch.
    for (const auto& client : clients_) delete client->notifier;
    clients_.clear();
    if (listener_) {
        delete listening_;
        listener_.reset();
        ::unlink(socketPath_.constData());
    }
}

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
    if (!listener_) listen();
}

void SingleInstance::listen() {
    sockaddr_un address{};
    store::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd || !socketAddress(socketPath_, address)) return;
    // A socket left by a crashed copy goes: we hold the lock, so it is stale.
    ::unlink(socketPath_.constData());
    // The socket is the user's alone from the moment it exists. Start-up runs
    // this before any other thread makes files, so the process-wide mask is
    // ours for the moment.
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    const bool bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    const bool ok = bound && ::listen(fd.get(), SOMAXCONN) == 0;
    if (!ok) return;
    listener_ = std::move(fd);
    listening_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, [this] { accept(); });
}

void SingleInstance::accept() {
    for (;;) {
        store::UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd) return;
        auto client = std::make_unique<Client>();
        client->fd = std::move(fd);
        client->notifier = new QSocketNotifier(client->fd.get(), QSocketNotifier::Read, this);
        Client* raw = client.get();
        connect(client->notifier, &QSocketNotifier::activated, this, [this, raw] { readFrom(raw); });
        clients_.push_back(std::move(client));
    }
}

void SingleInstance::readFrom(Client* client) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(client->fd.get(), buffer, sizeof buffer, 0);
        if (got > 0) {
            client->received.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        drop(client);  // hung up, or the connection failed
        return;
    }
    if (client->answered) return;
    QDataStream in(client->received);
    QList<QByteArray> files;
    in >> files;
    if (in.status() != QDataStream::Ok) return;  // not all there yet
    client->answered = true;
    ::send(client->fd.get(), "ok", 2, MSG_NOSIGNAL);
    // Handled from the event loop, not inside the socket's own signal: the
    // handler may wait on a dialog (the save question), and the later copy
    // hangs up meanwhile, ending this connection.
    QMetaObject::invokeMethod(
        this, [this, files] { emit requested(files); }, Qt::QueuedConnection);
}

void SingleInstance::drop(Client* client) {
    // Called from the client's own notifier: it goes once that is done.
    client->notifier->setEnabled(false);
    client->notifier->deleteLater();
    std::erase_if(clients_, [client](const auto& held) { return held.get() == client; });
}

SingleInstance::HandOver SingleInstance::handOver(const QList<QByteArray>& files) {
    sockaddr_un address{};
    if (!socketAddress(socketPath_, address)) return HandOver::NobodyListens;
    const store::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd) return HandOver::NobodyListens;
    QElapsedTimer clock;
    clock.start();
    // A full backlog refuses for now (EAGAIN): the owner may be busy.
    for (;;) {
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EAGAIN || clock.elapsed() >= kTimeoutMs) return HandOver::NobodyListens;
        QThread::msleep(10);
    }

    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    QList<QByteArray> absolute;
    for (const QByteArray& file : files) absolute << absoluteFileName(file);
    out << absolute;
    clock.restart();
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t wrote =
            ::send(fd.get(), message.constData() + sent, static_cast<size_t>(message.size() - sent), MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += wrote;
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd.get(), POLLOUT, clock, kTimeoutMs)) return HandOver::NoAnswer;
        } else {
            return HandOver::NoAnswer;
        }
    }

    clock.restart();
    QByteArray answer;
    while (answer.size() < 2) {
        if (!waitFor(fd.get(), POLLIN, clock, kTimeoutMs)) return HandOver::NoAnswer;
        char buffer[16];
        const ssize_t got = ::recv(fd.get(), buffer, sizeof buffer, 0);
        if (got > 0) {
            answer.append(buffer, got);
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            break;  // hung up before answering
        }
    }
    return answer == "ok" ? HandOver::Answered : HandOver::NoAnswer;
}

}  // namespace zv::app
