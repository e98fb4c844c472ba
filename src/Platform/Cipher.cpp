/*
 * Runs Blowfish over whole blocks through libgcrypt. `Encrypt` and `Decrypt` differ only in the
 * library function they hand to `Run`, which checks the sizes, opens a cipher handle for this one
 * call, sets the key and then the vector, and converts the data in place. A failure at any step
 * gives no value.
 */
#include "Platform/Cipher.h"

#include <gcrypt.h>

#include <memory>

namespace Cipher {
namespace {

using Handle = std::unique_ptr<gcry_cipher_handle, decltype(&gcry_cipher_close)>;
using Operation = decltype(&gcry_cipher_encrypt);

bool StartLibrary() {
    // The version check also initialises the library, so it has to come before the other calls.
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
}

std::optional<QByteArray> Run(Operation operation, const QByteArray& key, const QByteArray& iv,
                              QByteArray data) {
    [[maybe_unused]] static const bool started = StartLibrary();
    // With blocks of 8 bytes, 24 bytes of data pass and 20 are refused, since 4 are left over.
    if (iv.size() != blockSize || data.size() % blockSize != 0)
        return std::nullopt;

    gcry_cipher_hd_t opened = nullptr;
    if (gcry_cipher_open(&opened, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CBC, 0))
        return std::nullopt;
    const Handle handle(opened, gcry_cipher_close);

    // Keys are derived, not chosen: refusing the rare weak one would lock that installation out.
    gcry_cipher_ctl(handle.get(), GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
    // Even where weak keys are allowed, the library reports one with this code after setting it,
    // so that code counts as success.
    const auto keyError = gcry_err_code(gcry_cipher_setkey(handle.get(), key.constData(), key.size()));
    if (keyError != GPG_ERR_NO_ERROR && keyError != GPG_ERR_WEAK_KEY)
        return std::nullopt;

    // A null input of length 0 tells the library to convert the buffer in place. `data()` detaches
    // first, so a caller's copy that shares the bytes stays as it was.
    if (gcry_cipher_setiv(handle.get(), iv.constData(), iv.size()) ||
        operation(handle.get(), data.data(), data.size(), nullptr, 0))
        return std::nullopt;
    return data;
}

} // namespace

std::optional<QByteArray> Encrypt(const QByteArray& key, const QByteArray& iv, QByteArray data) {
    return Run(gcry_cipher_encrypt, key, iv, std::move(data));
}

std::optional<QByteArray> Decrypt(const QByteArray& key, const QByteArray& iv, QByteArray data) {
    return Run(gcry_cipher_decrypt, key, iv, std::move(data));
}

} // namespace Cipher
