#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Host;

/// Signs requests as OAuth 1.0 (RFC 5849) asks.
namespace OAuthHelper {

using Parameters = QList<std::pair<QString, QString>>;

inline const QString hmacSha1 = QStringLiteral("HMAC-SHA1");
inline const QString plainText = QStringLiteral("PLAINTEXT");

struct Token {
    QString key;
    QString secret;
};

struct Credentials {
    Token consumer;
    /// Not sent while its key is empty.
    Token token;
    QString signatureMethod = hmacSha1;
};

struct Request {
    QByteArray method;
    /// As it is sent, without the query.
    QString url;
    /// Those of the query and of a form body.
    Parameters parameters;
};

/// What makes a signature good for one request only.
struct Stamp {
    static Stamp Now(Host& host);

    QString nonce;
    QString timestamp;
};

/// The value of the "Authorization" header.
QByteArray buildHeader(const Request& request, const Credentials& credentials, const Stamp& stamp);
/// The request's parameters with those of OAuth, the signature last. Throws for an unknown signature method.
Parameters buildParams(Request request, const Credentials& credentials, const Stamp& stamp);

QByteArray getSignableString(const Request& request);
QString sign_HMAC_SHA1(const QByteArray& signable, const QString& consumerSecret, const QString& tokenSecret);
QString sign_PLAINTEXT(const QString& consumerSecret, const QString& tokenSecret);

/// Percent-encodes a path and keeps its slashes.
QString encodeURICharacter(const QString& path);
/// The same, and the tilde too.
QString encodeURL(const QString& path);

/// The token of a form-encoded reply, if it has both halves.
std::optional<Token> getTokenFromResponse(const QString& reply);

} // namespace OAuthHelper
