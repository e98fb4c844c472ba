#include "Platform/SingleInstance.h"

#include "Platform/EventGuard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

namespace {

// Milliseconds.
constexpr int patience = 5000;
constexpr int retryInterval = 50;

/// Makes the folder if need be. A socket's path must be short, so the name is a digest of the folder's.
QString ServerNameFor(const QDir& folder) {
    folder.mkpath(folder.absolutePath());
    const QString path = folder.exists() ? folder.canonicalPath() : folder.absolutePath();
    return "plotvane-" + QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
}

} // namespace

SingleInstance::SingleInstance(const QDir& settingsFolder)
    : serverName(ServerNameFor(settingsFolder)),
      lock(settingsFolder.filePath(".running")),
      server(std::make_unique<QLocalServer>()) {
    // Only the death of its process makes the lock stale, never its age.
    lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::Claim(const QStringList& paths) {
    for (const QDeadlineTimer deadline(patience); !deadline.hasExpired(); QThread::msleep(retryInterval)) {
        if (lock.tryLock(0)) {
            Listen();
            return Outcome::First;
        }
        if (Send(paths))
            return Outcome::HandedOver;
        // A folder that cannot be written must not keep the program from starting.
        if (lock.error() != QLockFile::LockFailedError) {
            Listen();
            return Outcome::First;
        }
        // The lock's process can be neither asked nor seen to have ended: waiting changes nothing.
        if (HeldElsewhere())
            return TakeOver();
    }
    return TakeOver();
}

bool SingleInstance::HeldElsewhere() const {
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!lock.getLockInfo(&pid, &hostName, &appName))
        return false;
    return !hostName.isEmpty() && hostName != QSysInfo::machineHostName();
}

SingleInstance::Outcome SingleInstance::TakeOver() {
    // So that later starts on this machine hand over to this one.
    if (lock.removeStaleLockFile())
        std::ignore = lock.tryLock(0);
    Listen();
    return Outcome::Shared;
}

void SingleInstance::Listen() {
    // A program that crashed has left its socket behind.
    QLocalServer::removeServer(serverName);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName))
        qWarning("Later starts cannot pass on their files: %s", qUtf8Printable(server->errorString()));
}

bool SingleInstance::Send(const QStringList& paths) const {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(retryInterval))
        return false;
    socket.write(QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
    return socket.waitForBytesWritten(patience);
}

void SingleInstance::OnRequest(EventGuard& guard, Callback<void(const QStringList&)> handler) {
    const auto accept = [this, &guard, handler = std::move(handler)] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            // A request is complete when its sender hangs up.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, &guard, handler] {
                socket->deleteLater();
                const QJsonDocument request = QJsonDocument::fromJson(socket->readAll());
                if (request.isArray())
                    guard.Run([&] { handler(request.toVariant().toStringList()); });
            });
        }
    };
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), accept);
    accept();
}
