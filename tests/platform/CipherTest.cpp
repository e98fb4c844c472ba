/*
 * Checks Cipher against a known ciphertext, on a 64-byte key and on input it has to refuse.
 */
#include "Platform/Cipher.h"

#include <gtest/gtest.h>

namespace {

const QByteArray iv = QByteArray::fromHex("0123456789abcdef");
// Sixteen characters, two whole blocks of 8 bytes.
const QByteArray plain = "Plotvane scenes!";

TEST(CipherTest, AgreesWithOpenSsl) {
    const auto key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const auto enciphered = QByteArray::fromHex("79eabe308648c78d0190b147c5cfcf61");

    EXPECT_EQ(Cipher::Encrypt(key, iv, plain), enciphered);
    EXPECT_EQ(Cipher::Decrypt(key, iv, enciphered), plain);
}

TEST(CipherTest, UsesAllOfA64ByteKey) {
    // The two keys differ in their 64th byte alone, so a cipher that ignored it would decrypt with
    // either.
    const QByteArray stem(63, 'k');
    const auto enciphered = Cipher::Encrypt(stem + 'a', iv, plain);

    ASSERT_TRUE(enciphered);
    EXPECT_EQ(Cipher::Decrypt(stem + 'a', iv, *enciphered), plain);
    EXPECT_NE(Cipher::Decrypt(stem + 'b', iv, *enciphered), plain);
}

TEST(CipherTest, TakesWholeBlocksOnly) {
    EXPECT_EQ(Cipher::Encrypt("key", iv, ""), "");
    // Nine bytes are one block and a rest, and below, the starting vector has 5 bytes instead of
    // 8.
    EXPECT_FALSE(Cipher::Decrypt("key", iv, "123456789"));
    EXPECT_FALSE(Cipher::Decrypt("key", "short", plain));
}

} // namespace
