// One running Zelvars per character store: two copies would mix two
// characters in one file. The first copy holds a lock beside the store and
// listens; a later copy hands over the files it was asked to open, asks the
// first to come forward, and quits without touching the store.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <memory>

namespace zv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        First,    // this copy owns the store
        Handed,   // another copy owns it and took over our request
        Blocked,  // another copy owns it but could not be reached
    };

    explicit SingleInstance(const QString& storePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides this copy's role; `files` are the character files to open.
    Role claim(const QStringList& files);

signals:
    // The first copy is asked to come forward and open these files.
    void requested(const QStringList& files);

private:
    bool handOver(const QStringList& files);
    void listen();

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace zv
