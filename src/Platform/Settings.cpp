#include "Platform/Settings.h"

#include <QDir>
#include <QSettings>

Settings::Settings(const QString& shippedIniPath, const QString& overrideIniPath)
    : overridePath(overrideIniPath) {
    const QSettings shipped(shippedIniPath, QSettings::IniFormat);
    const QSettings overrides(overrideIniPath, QSettings::IniFormat);

    const auto text = [&](const char* key) {
        // QSettings reads an unquoted value with commas as a list.
        return overrides.value(key, shipped.value(key)).toStringList().join(',').trimmed();
    };
    const auto baseAddress = [&](const char* key) {
        QString address = text(key);
        while (address.endsWith('/'))
            address.chop(1);
        return address;
    };

    apiBaseUrl = baseAddress("apiBaseUrl");
    wwwBaseUrl = baseAddress("wwwBaseUrl");
    dropboxApiHost = baseAddress("dropboxApiHost");
    dropboxContentHost = baseAddress("dropboxContentHost");
    dropboxApiV2Host = baseAddress("dropboxApiV2Host");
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
    return QStringLiteral("No address is set for this. Set \"%1\" in %2 and start Plotvane again.")
        .arg(key, QDir::toNativeSeparators(overridePath));
}
