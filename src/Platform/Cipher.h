#pragma once

#include <QByteArray>

#include <optional>

/// Blowfish in CBC mode. Padding is the caller's business: both operations give no value unless the data
/// is whole blocks, the initialisation vector one block and the key 1 to 72 bytes.
namespace Cipher {

inline constexpr qsizetype blockSize = 8;

[[nodiscard]] std::optional<QByteArray> Encrypt(const QByteArray& key, const QByteArray& iv, QByteArray data);
[[nodiscard]] std::optional<QByteArray> Decrypt(const QByteArray& key, const QByteArray& iv, QByteArray data);

} // namespace Cipher
