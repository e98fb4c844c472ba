/*
 * Keeps enciphered values among the plain entries of the preferences XML. Both an entry's name and
 * the cipher key are built from systemID, so under another systemID the earlier entries are
 * neither found nor deciphered. The install ID is one such entry, mirrored in a field.
 */
#include "Core/Preferences.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Platform/Cipher.h"
#include "Platform/Host.h"
#include "Platform/Settings.h"
#include "Toolbox/GUID.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

// A hex digest may begin with a digit, which an XML element name may not. PrintForReport also
// tells the entries by this prefix.
constexpr auto entryPrefix = "a_";
constexpr auto installIDKey = "installID";

QByteArray Md5(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace

QByteArray Preferences::MakeSystemID() const {
    const QString source = theDoc.desktopVersion ? QDir::toNativeSeparators(theDoc.files->documentsDir)
                                                 : theDoc.settings->storeSystemText;
    return Md5(source.toUtf8());
}

QByteArray Preferences::CipherKey() const {
    return theDoc.settings->storeKeyText.toUtf8() + systemID;
}

QByteArray Preferences::HashKey(const QString& key) const {
    return entryPrefix + Md5(key.toUtf8() + systemID);
}

QByteArray Preferences::EncryptValue(const QString& value) const {
    QByteArray plain = value.toUtf8();
    // The outer remainder keeps a full last block from gaining another: with blocks of 16, 20
    // bytes get 12 zeros and 32 get none. The value itself must hold no NUL, as DecryptValue stops
    // at the first.
    plain.append((Cipher::blockSize - plain.size() % Cipher::blockSize) % Cipher::blockSize, '\0');
    const QByteArray iv = theDoc.host.RandomBytes(Cipher::blockSize);
    const auto enciphered = Cipher::Encrypt(CipherKey(), iv, plain);
    if (!enciphered)
        theDoc.logging->LogError("The setting \"storeKeyText\" is no usable key.");
    // The IV goes in front, where DecryptValue splits it off by block size.
    return (iv + enciphered.value_or(QByteArray())).toBase64();
}

QString Preferences::DecryptValue(const QByteArray& text) const {
    const QByteArray bytes = QByteArray::fromBase64(text);
    const auto plain =
        Cipher::Decrypt(CipherKey(), bytes.left(Cipher::blockSize), bytes.mid(Cipher::blockSize));
    // Reading it as a C string drops the padding.
    return plain ? QString::fromUtf8(plain->constData()) : QString();
}

void Preferences::SetEncryptedStore(const QString& key, const QString& value) {
    theDoc.Trace();
    prefsXML.Root().Set(HashKey(key).constData(), EncryptValue(value));
    SavePreferences();
}

QString Preferences::GetEncryptedStore(const QString& key) const {
    return DecryptValue(prefsXML.Root().Child(HashKey(key).constData()).Utf8());
}

void Preferences::LoadInstallID() {
    installID = GetEncryptedStore(installIDKey);
    // Also empty when the stored ID cannot be deciphered; a new one then replaces it and is saved
    // at once.
    if (installID.isEmpty())
        SetInstallID(theDoc.guid->create());
}

void Preferences::SetInstallID(const QString& id) {
    installID = id;
    SetEncryptedStore(installIDKey, id);
}

QString Preferences::PrintForReport() const {
    // Entries are removed from a copy, so the store itself keeps them.
    const XmlDocument copy = XmlDocument::CopyOf(prefsXML.Root());
    for (const XmlNode entry : copy.Root().Children()) {
        if (entry.Name().starts_with(entryPrefix))
            copy.Root().Remove(entry);
    }
    return QString::fromUtf8(copy.Root().Print());
}
