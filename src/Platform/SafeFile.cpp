#include "Platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Best effort: some file systems have no permissions at all.
    if (access == Access::OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // commit() overlooks a failure of its own last flush, and would put a short file in place.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() || !file.commit())
        return file.errorString();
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
