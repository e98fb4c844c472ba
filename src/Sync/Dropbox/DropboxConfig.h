#pragma once

#include <QString>

class Settings;

/// Where the Dropbox client sends its requests, and in whose name.
struct DropboxConfig {
    static constexpr int API_VERSION = 1;
    /// Left out of addresses.
    static constexpr int PORT = 80;
    // The roots that version-1 paths are named from.
    static inline const QString DROPBOX = QStringLiteral("dropbox");
    static inline const QString SANDBOX = QStringLiteral("sandbox");

    explicit DropboxConfig(const Settings& settings, QString accessCode = {}, QString locale = "en_US");

    void setAccessCode(const QString& code) { accessCode = code; }

    /// The user's token: the bearer token of version 2, and the OAuth token of version 1.
    QString accessCode;
    QString consumerKey;
    QString consumerSecret;
    QString locale;

    int apiVersion = API_VERSION;
    // Each with its scheme.
    QString server;
    QString contentServer;
    QString v2Server;
    int port = PORT;

    // The authorisation relay.
    QString authorizationUrl;
    QString retrieveUrl;
};
