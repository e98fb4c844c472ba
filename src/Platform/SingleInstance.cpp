#include "Platform/SingleInstance.h"

#include "Platform/EventGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Milliseconds.
constexpr int patience = 5000;
constexpr int retryInterval = 50;
constexpr int retakeInterval = 1000;

/// Makes the folder if need be. A socket's path must be short, so the name is a digest of the folder's.
QString ServerNameFor(const QDir& folder) {
    folder.mkpath(folder.absolutePath());
    const QString path = folder.exists() ? folder.canonicalPath() : folder.absolutePath();
    return "plotvane-" + QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
}

/// `QLockFile` opens and reads whatever it finds in the lock's place: a pipe or a device holds it up for
/// good, and a folder or a link that leads nowhere reads as a lock that nobody can free.
bool IsOdd(const QString& lockPath) {
    const QFileInfo entry(lockPath);
    return entry.isSymLink() || (entry.exists() && !entry.isFile());
}

std::optional<std::pair<quint64, quint64>> IdOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(status.st_dev, status.st_ino);
}

} // namespace

SingleInstance::SingleInstance(const QDir& settingsFolder)
    : lockPath(settingsFolder.filePath(".running")),
      serverName(ServerNameFor(settingsFolder)),
      lock(lockPath),
      server(std::make_unique<QLocalServer>()) {
    // Only the death of its process makes the lock stale, never its age.
    lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    // A copy that could not reach this one may have put its own socket in its place.
    if (Listening())
        QFile::remove(socketPath);
}

SingleInstance::Outcome SingleInstance::Claim(const QStringList& paths) {
    SetAsideOddLock();
    for (const QDeadlineTimer deadline(patience); !deadline.hasExpired(); QThread::msleep(retryInterval)) {
        // Whoever answers is running, whether it holds the lock or runs beside one that cannot be asked.
        if (Send(paths))
            return Outcome::HandedOver;
        if (lockUsable && lock.tryLock(0)) {
            Listen();
            return Outcome::First;
        }
        // A folder that cannot be written must not keep the program from starting.
        if (lock.error() != QLockFile::LockFailedError)
            lockUsable = false;
        if (!lockUsable) {
            Listen();
            return Outcome::First;
        }
        // The lock's process can be neither asked nor seen to have ended: waiting changes nothing.
        if (HeldElsewhere())
            return TakeOver();
    }
    return TakeOver();
}

void SingleInstance::SetAsideOddLock() {
    if (!IsOdd(lockPath))
        return;
    const QString shown = QDir::toNativeSeparators(lockPath);
    // Moved, not removed: it may hold something of the user's.
    for (int number = 1; number < 100; ++number) {
        const QString aside =
            lockPath + (number == 1 ? " (set aside)" : QString(" (set aside %1)").arg(number));
        const QFileInfo taken(aside);
        if (taken.exists() || taken.isSymLink())
            continue;
        if (QDir().rename(lockPath, aside)) {
            lockTrouble =
                "\"" + shown + "\" was not a file, and was moved to \"" + taken.fileName() +
                "\" to make room for the lock that keeps two copies of Plotvane from running unseen.";
            return;
        }
        break;
    }
    // Another start may have moved it just now.
    if (!IsOdd(lockPath))
        return;
    lockUsable = false;
    lockTrouble =
        "A second copy of Plotvane may run unseen, as \"" + shown + "\" is not a file and cannot be moved.";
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

void SingleInstance::Retake() {
    if (lock.isLocked() || !lockUsable || IsOdd(lockPath) || !lock.tryLock(0))
        return;
    retake.stop();
    // The copy that held the lock may have removed the socket as it ended.
    if (!Listening())
        Listen();
}

void SingleInstance::Listen() {
    server->close();
    socketFile.reset();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Made under a name of this process's own, then moved to the common name in one step, over one that
    // a crashed copy left or that of a copy that cannot be reached. The socket file keeps its identity
    // through the move, so this copy can tell at its end whether that name is still its own to remove.
    if (!server->listen(serverName + "-" + QString::number(QCoreApplication::applicationPid()))) {
        qWarning("Later starts cannot pass on their files: %s", qUtf8Printable(server->errorString()));
        return;
    }
    const QString own = server->fullServerName();
    socketPath = QFileInfo(own).dir().filePath(serverName);
    if (std::rename(QFile::encodeName(own).constData(), QFile::encodeName(socketPath).constData()) != 0) {
        qWarning("Later starts cannot pass on their files: the socket cannot be moved to %s",
                 qUtf8Printable(socketPath));
        return;
    }
    socketFile = IdOf(socketPath);
}

bool SingleInstance::Listening() const {
    return socketFile && IdOf(socketPath) == socketFile;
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
        // A start that finds this copy may have found the lock free as well.
        Retake();
    };
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), accept);
    accept();
    // Running beside a copy that cannot be asked, this one is to hold the folder once that copy ends.
    if (!lock.isLocked() && lockUsable) {
        QObject::connect(&retake, &QTimer::timeout, &retake,
                         [this, &guard] { guard.Run([this] { Retake(); }); });
        retake.start(retakeInterval);
    }
}
