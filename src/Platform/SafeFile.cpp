#include "Platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace SafeFile {
namespace {

Error ReadInto(const QString& path, QByteArray& bytes) {
    // Opening a pipe or a device could block for good.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("No such file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return std::nullopt;
}

/// Qt's own text for a failed write is often "Unknown error", so the reason is read from the system's
/// error number, which the failing call has just set.
QString WriteFailure(const QString& path, int code, const QFileDevice& file) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("The disk is full.");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("There is no permission to write there.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("The folder does not exist.");
    case EISDIR: return QStringLiteral("A folder of that name is in the way.");
    case 0: break;
    default: return QString::fromLocal8Bit(std::strerror(code)) + u'.';
    }
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return QStringLiteral("The folder does not exist.");
    if (target.isDir())
        return QStringLiteral("A folder of that name is in the way.");
    if (file.error() != QFileDevice::NoError && file.error() != QFileDevice::UnspecifiedError &&
        file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    return QStringLiteral("The file could not be written.");
}

std::filesystem::path NativePath(const QString& path) {
    return path.toStdU16String();
}

} // namespace

std::optional<QByteArray> Read(const QString& path) {
    QByteArray bytes;
    if (ReadInto(path, bytes))
        return std::nullopt;
    return bytes;
}

Error Write(const QString& path, QByteArrayView bytes, Access access) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure(path, errno, file);
    // Best effort: some file systems have no permissions at all.
    if (access == Access::OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // commit() overlooks a failure of its own last flush, and would put a short file in place.
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        return WriteFailure(path, errno, file);
    errno = 0;
    if (!file.commit())
        return WriteFailure(path, errno, file);
    return std::nullopt;
}

Error Copy(const QString& from, const QString& to) {
    QByteArray bytes;
    if (auto error = ReadInto(from, bytes))
        return error;
    return Write(to, bytes);
}

Error Move(const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (!source.exists() && !source.isSymLink())
        return QStringLiteral("No such file");
    QDir().mkpath(QFileInfo(to).absolutePath());

    std::error_code code;
    std::filesystem::rename(NativePath(from), NativePath(to), code);
    if (code == std::errc::cross_device_link && source.isFile()) {
        if (auto error = Copy(from, to))
            return error;
        std::filesystem::remove(NativePath(from), code);
    }
    if (code)
        return QString::fromLocal8Bit(code.message().c_str());
    return std::nullopt;
}

} // namespace SafeFile
