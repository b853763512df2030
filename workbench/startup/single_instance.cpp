/*
 * Uses a lock file to decide who holds the instance and a local socket to reach the holder. Both
 * names come from the user id and the folder, so claim() in two processes meets on the same pair.
 */
#include "workbench/startup/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 2000;
const QByteArray kRaise = "raise\n";

}  // namespace

SingleInstance::SingleInstance(const QString& folder) : folder_(folder) {
    // The canonical path resolves symbolic links, so two routes to one folder give the same key.
    const QByteArray key =
        QCryptographicHash::hash(QDir(folder).canonicalPath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    name_ = QStringLiteral("veltrix-%1-%2").arg(getuid()).arg(QString::fromLatin1(key));
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(name_ + QStringLiteral(".lock")));
    // Zero means a lock never counts as stale by its age, however long the holder has been
    // running.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    if (server_) return true;
    if (!lock_->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(kWaitMs)) {
            socket.write(kRaise);
            // The write is only buffered, and no event loop need be running here to send it.
            socket.waitForBytesWritten(kWaitMs);
            socket.disconnectFromServer();
        }
        // Also the answer when the holder could not be reached within the wait.
        return false;
    }
    // A crashed process can leave its socket file behind, which would make listen fail. Removing
    // it must wait until the lock is held, or a running holder would lose its socket.
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // The connection itself is the request; the bytes sent are not read.
        while (QLocalSocket* caller = server_->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            emit activationRequested();
        }
    });
    server_->listen(name_);
    return true;
}
