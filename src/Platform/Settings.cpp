/*
 * Reads two INI files in the constructor and copies the settings into plain fields, so later
 * changes to the files have no effect on the object. The second file wins key by key, and a key
 * found in neither gives an empty string, for which `MissingAddressText` words the advice to the
 * user.
 */
#include "Platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

/// Empty unless the path is a regular file: a pipe or a device there would hold up the start for good.
std::unique_ptr<const QSettings> ReadIni(const QString& path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::make_unique<const QSettings>(path, QSettings::IniFormat);
}

} // namespace

Settings::Settings(const QString& shippedIniPath, const QString& overrideIniPath)
    : overridePath(overrideIniPath) {
    const auto shipped = ReadIni(shippedIniPath);
    const auto overrides = ReadIni(overrideIniPath);

    const auto text = [&](const char* key) {
        QVariant value = shipped ? shipped->value(key) : QVariant();
        // The shipped value stands in only for an absent key: one that is present but empty in the
        // second file blanks it.
        if (overrides)
            value = overrides->value(key, value);
        // QSettings reads an unquoted value with commas as a list.
        return value.toStringList().join(',').trimmed();
    };
    const auto baseAddress = [&](const char* key) {
        QString address = text(key);
        // Repeated slashes all go: "host//" becomes "host", and "/" alone becomes empty.
        while (address.endsWith('/'))
            address.chop(1);
        return address;
    };

    apiBaseUrl = baseAddress("apiBaseUrl");
    wwwBaseUrl = baseAddress("wwwBaseUrl");
    dropboxApiHost = baseAddress("dropboxApiHost");
    dropboxContentHost = baseAddress("dropboxContentHost");
    dropboxApiV2Host = baseAddress("dropboxApiV2Host");
    // From here on the values keep a trailing slash.
    dropboxAuthorizeUrl = text("dropboxAuthorizeUrl");
    dropboxRetrieveUrl = text("dropboxRetrieveUrl");
    dropboxAppKey = text("dropboxAppKey");
    dropboxAppSecret = text("dropboxAppSecret");
    forumUrl = text("forumUrl");
    supportEmail = text("supportEmail");
    submitMagic = text("submitMagic");
    storeKeyText = text("storeKeyText");
    storeSystemText = text("storeSystemText");
}

QString Settings::MissingAddressText(const QString& key) const {
    // One call fills both places, so a "%1" or "%2" within the path itself stays as it is.
    return QStringLiteral("No address is set for this. Set \"%1\" in %2 and start Plotvane again.")
        .arg(key, QDir::toNativeSeparators(overridePath));
}
