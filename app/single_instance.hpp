// One running Zelvars per character store: two copies would mix two
// characters in one file. The first copy holds a lock beside the store and
// listens on a Unix-domain socket; a later copy hands over the files it was
// asked to open, asks the first to come forward, and quits without touching
// the store. A plain socket watched by a QSocketNotifier: Qt's local sockets
// would bring Qt Network and its libraries into every start.
#pragma once

#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "store/unique_fd.hpp"

class QSocketNotifier;

namespace zv::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        First,    // this copy owns the store
        Handed,   // another copy owns it and took over our request
        Blocked,  // a live process holds the lock but did not answer
    };

    explicit SingleInstance(const QString& storePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // How long a later copy keeps trying to reach the owner, or to see it
    // gone, before it gives up.
    static constexpr int kClaimWaitMs = 3000;

    // Decides this copy's role; `files` are the character files to open, as
    // the file system names them (bytes, not text: a name need not be UTF-8).
    // A lock nobody can own any more (unreadable, its process gone, or from
    // another host while nothing answers) is taken over without a word.
    Role claim(const QList<QByteArray>& files, int waitMs = kClaimWaitMs);

    // After Blocked, when the user chooses to start anyway: this copy takes
    // the lock from the silent owner.
    void takeOver();

    // The process named in the lock (0 when unreadable).
    qint64 ownerPid() const;

signals:
    // The first copy is asked to come forward and open these files.
    void requested(const QList<QByteArray>& files);

private:
    enum class HandOver { Answered, NobodyListens, NoAnswer };
    HandOver handOver(const QList<QByteArray>& files);
    bool lockIsStale() const;
    void listen();
    void accept();
    struct Client;
    void readFrom(Client* client);
    void drop(Client* client);

    QByteArray socketPath_;  // the socket's path, as the file system names it
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    store::UniqueFd listener_;
    QSocketNotifier* listening_ = nullptr;
    std::vector<std::unique_ptr<Client>> clients_;
};

// `name` made absolute against the current folder, keeping its bytes.
QByteArray absoluteFileName(const QByteArray& name);

}  // namespace zv::app
