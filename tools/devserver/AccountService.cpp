/*
 * Keeps accounts and sessions in memory and answers the login, logout and password reset calls. An
 * account is found by name or e-mail address through FindKey, which leads to the user key under
 * which everything else is stored. Login checks the salted digest and opens a session, whose token
 * Authenticate later turns back into that key. There is no locking here, so callers must take
 * turns.
 */
#include "devserver/AccountService.h"

#include <QCryptographicHash>

#include <stdexcept>

namespace Dev {
namespace {

constexpr auto tokenHeader = "appSession";
constexpr int keyDigits = 12;

QByteArray Digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool IsActive(const Account& account) {
    // Any other status counts as active, an empty one included.
    return account.status != "suspended" && account.status != "unvalidated";
}

} // namespace

bool AccountService::Add(const Account& account) {
    // FindKey finds nothing for an empty text, so several accounts may go without an e-mail
    // address.
    if (account.username.isEmpty() || account.password.isEmpty() || FindKey(account.username) ||
        FindKey(account.email))
        return false;
    User user{.account = account, .salt = RandomToken()};
    // The exchange empties the password in the stored copy while handing it to the digest, so the
    // plain text is not kept.
    user.passwordDigest = Digest(user.salt + std::exchange(user.account.password, {}));
    // The key follows from the name, so that it is the same after a restart.
    users['u' + Digest(account.username.toLower()).left(keyDigits)] = user;
    return true;
}

void AccountService::SetStatus(const QString& username, const QString& status) {
    // KeyOf throws for an unknown name before the map is touched, so no blank user is inserted.
    users[KeyOf(username)].account.status = status;
}

std::optional<QString> AccountService::FindKey(const QString& nameOrEmail) const {
    if (nameOrEmail.isEmpty())
        return std::nullopt;
    for (const auto& [key, user] : users.asKeyValueRange()) {
        if (QStringList{user.account.username, user.account.email}.contains(nameOrEmail, Qt::CaseInsensitive))
            return key;
    }
    return std::nullopt;
}

QString AccountService::KeyOf(const QString& username) const {
    if (const auto key = FindKey(username))
        return *key;
    throw std::invalid_argument("There is no account named " + username.toStdString());
}

QString AccountService::FullName(const QString& userKey) const {
    const Account account = users.value(userKey).account;
    return account.firstName + ' ' + account.lastName;
}

QString AccountService::OpenSession(const QString& username) {
    return sessions.insert(RandomToken(), KeyOf(username)).key();
}

void AccountService::ForgetSession(const Request& request) {
    sessions.remove(request.Header(tokenHeader));
}

std::optional<QString> AccountService::Authenticate(const Request& request) const {
    const auto session = sessions.find(request.Header(tokenHeader));
    // The status is checked at each request. A suspended account loses access at once, but its
    // session stays and works again if the status is restored.
    if (session == sessions.end() || !IsActive(users.value(*session).account))
        return std::nullopt;
    return *session;
}

Reply AccountService::DeadSession() {
    return Reply::Error("appsession-unknown-expired", "Your session has expired. Please sign in again.");
}

std::optional<Reply> AccountService::Handle(const Request& request) {
    const QString line = request.Line();
    if (line == "POST /api/account/v1/User/Login")
        return Login(request.Json());
    // The number removed is 0 for an unknown or absent token, which gives the error.
    if (line == "GET /api/account/v1/User/Logout")
        return sessions.remove(request.Header(tokenHeader)) ? Reply::Json({}) : DeadSession();
    // No mail leaves this server, and the reply never tells whether the name exists.
    if (line == "POST /api/account/v1/User/ResetPassword")
        return Reply::Json({});
    return std::nullopt;
}

Reply AccountService::Login(const QJsonObject& body) {
    const QString name = body["username"].toString();
    const QString password = body["password"].toString();
    if (name.isEmpty() || password.isEmpty())
        return Reply::Error("validation-error", "Please enter your username and password.");

    const auto key = FindKey(name);
    // The key is tested first, because users[] would insert a user for a key it lacks.
    if (!key || users[*key].passwordDigest != Digest(users[*key].salt + password))
        return Reply::Error("login-failure", "Wrong username or password.");

    const Account& account = users[*key].account;
    QJsonObject reply{{"accountStatus", account.status}};
    // With the right password, an inactive account gets a normal reply that holds its status but
    // no session.
    if (IsActive(account)) {
        // The name may be an e-mail address here, which KeyOf accepts too.
        reply["appSession"] = OpenSession(name);
        reply["userInfo"] =
            QJsonObject{{"firstName", account.firstName}, {"lastName", account.lastName}, {"userKey", *key}};
    }
    return Reply::Json(reply);
}

} // namespace Dev
