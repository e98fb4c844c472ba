#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// Whole-file operations that never leave half a file: the target is either what it was or what it
/// should become, also when the disk fills up or the process is killed.
namespace SafeFile {

/// Why an operation failed, in words for the user; no value when it succeeded.
using Error = std::optional<QString>;

enum class Access {
    Normal,    ///< A replaced file keeps its permissions.
    OwnerOnly, ///< For files that hold secrets.
};

/// No value when the path is no readable file.
[[nodiscard]] std::optional<QByteArray> Read(const QString& path);

/// Creates or replaces the file. Its folder must exist.
[[nodiscard]] Error Write(const QString& path, QByteArrayView bytes, Access access = Access::Normal);

/// Creates or replaces `to`. The copy is writable even when the source is not.
[[nodiscard]] Error Copy(const QString& from, const QString& to);

/// Moves a file or folder, making the folders above `to`. A file replaces a file of that name.
[[nodiscard]] Error Move(const QString& from, const QString& to);

} // namespace SafeFile
