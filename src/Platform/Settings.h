#pragma once

#include <QString>

/// The values that differ from one deployment to the next, read once from the shipped settings.ini. A
/// second file overrides it key by key. Each field is named like its key; an address may be empty.
class Settings {
public:
    static constexpr auto fileName = "settings.ini";

    /// Either file may be missing.
    Settings(const QString& shippedIniPath, const QString& overrideIniPath);

    /// What to tell a user who started something whose address, the setting `key`, is empty.
    QString MissingAddressText(const QString& key) const;

    // Scheme and host, without a trailing slash.
    QString apiBaseUrl;
    QString wwwBaseUrl;
    QString dropboxApiHost;
    QString dropboxContentHost;
    QString dropboxApiV2Host;

    QString dropboxAuthorizeUrl; ///< The relay page on which the user authorises the program.
    QString dropboxRetrieveUrl;  ///< Where the relay hands out the token.
    QString dropboxAppKey;       ///< With the secret, what Dropbox knows the program by.
    QString dropboxAppSecret;
    QString forumUrl;
    QString supportEmail;

    QString submitMagic;     ///< Identifies the program in crash reports and form posts.
    QString storeKeyText;    ///< First half of the encrypted store's key.
    QString storeSystemText; ///< Stands in for the documents path in the store's system id.

private:
    QString overridePath;
};
