/*
 * Builds the OAuth fields of a request and signs them. buildHeader() calls buildParams(), which
 * adds the fields to the request's parameters and has Sign() compute the signature by the chosen
 * method. For HMAC-SHA1 that covers the string from getSignableString(); PLAINTEXT uses the two
 * secrets alone.
 */
#include "Sync/Dropbox/OAuthHelper.h"

#include "Platform/Clock.h"
#include "Platform/Host.h"

#include <QMessageAuthenticationCode>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace OAuthHelper {
namespace {

constexpr auto signatureName = "oauth_signature";
constexpr int timestampDigits = 10;

QByteArray Encode(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

QString Sign(const Request& request, const Credentials& credentials) {
    if (credentials.signatureMethod == hmacSha1)
        return sign_HMAC_SHA1(getSignableString(request), credentials.consumer.secret,
                              credentials.token.secret);
    if (credentials.signatureMethod == plainText)
        return sign_PLAINTEXT(credentials.consumer.secret, credentials.token.secret);
    throw std::invalid_argument("sign method " + credentials.signatureMethod.toStdString() +
                                " is not supported.");
}

} // namespace

Stamp Stamp::Now(Host& host) {
    const qint64 milliseconds = host.GetClock().CurrentDateTime().toMSecsSinceEpoch();
    // A byte gives two hex digits, so half as many bytes are drawn; the number of digits must be
    // even.
    const auto random = [&host](int digits) { return QString(host.RandomBytes(digits / 2).toHex()); };
    // The low eight hex digits of the time: 1700000000000 ms is 18bcfe56800, which leaves
    // cfe56800. The timestamp below keeps the first ten decimal digits, the seconds 1700000000.
    const QString time = QString::number(milliseconds, 16).rightJustified(8, '0').right(8);
    const QStringList groups{random(8), random(4), random(4), random(4), time + random(4)};
    return {groups.join('-').toUpper(), QString::number(milliseconds).left(timestampDigits)};
}

QByteArray buildHeader(const Request& request, const Credentials& credentials, const Stamp& stamp) {
    QByteArrayList fields;
    for (const auto& [name, value] : buildParams(request, credentials, stamp)) {
        // The request's own parameters are covered by the signature but stay out of the header.
        if (name.startsWith("oauth"))
            fields << name.toUtf8() + "=\"" + Encode(value) + '"';
    }
    return "OAuth " + fields.join(',');
}

Parameters buildParams(Request request, const Credentials& credentials, const Stamp& stamp) {
    Parameters& parameters = request.parameters;
    parameters += Parameters{{"oauth_nonce", stamp.nonce},
                             {"oauth_timestamp", stamp.timestamp},
                             {"oauth_consumer_key", credentials.consumer.key},
                             {"oauth_signature_method", credentials.signatureMethod}};
    if (!credentials.token.key.isEmpty())
        parameters.append({"oauth_token", credentials.token.key});
    // Signed once all other fields are in, because parameters refers into the request that Sign()
    // reads. The request is a copy, so the caller's is unchanged.
    parameters.append({signatureName, Sign(request, credentials)});
    return parameters;
}

QByteArray getSignableString(const Request& request) {
    QByteArrayList pairs;
    for (const auto& [name, value] : request.parameters) {
        if (name != signatureName)
            pairs << Encode(name) + '=' + Encode(value);
    }
    // Sorting makes the result independent of the order in which parameters were added.
    std::sort(pairs.begin(), pairs.end());
    // The joined pairs are encoded a second time: a space in a value is first %20 and then %2520.
    return Encode(request.method.toUpper()) + '&' + Encode(request.url) + '&' + Encode(pairs.join('&'));
}

QString sign_HMAC_SHA1(const QByteArray& signable, const QString& consumerSecret,
                       const QString& tokenSecret) {
    // The '&' stays even when there is no token secret yet.
    const QByteArray key = Encode(consumerSecret) + '&' + Encode(tokenSecret);
    return QMessageAuthenticationCode::hash(signable, key, QCryptographicHash::Sha1).toBase64();
}

QString sign_PLAINTEXT(const QString& consumerSecret, const QString& tokenSecret) {
    return consumerSecret + '&' + tokenSecret;
}

QString encodeURICharacter(const QString& path) {
    return QUrl::toPercentEncoding(path, "/:*");
}

// toPercentEncoding() leaves the tilde alone, so it is replaced afterwards: "/a b~" becomes
// "/a%20b%7E".
QString encodeURL(const QString& path) {
    return encodeURICharacter(path).replace('~', "%7E");
}

std::optional<Token> getTokenFromResponse(const QString& reply) {
    const QUrlQuery fields(reply);
    if (!fields.hasQueryItem("oauth_token") || !fields.hasQueryItem("oauth_token_secret"))
        return std::nullopt;
    // Fully decoded, because signing encodes the values again; an escape left in would be encoded
    // twice.
    return Token{fields.queryItemValue("oauth_token", QUrl::FullyDecoded),
                 fields.queryItemValue("oauth_token_secret", QUrl::FullyDecoded)};
}

} // namespace OAuthHelper
