#pragma once

#include "devserver/Exchange.h"
#include "devserver/Records.h"

#include <optional>

namespace Dev {

/// The accounts, their sessions, and the calls under /api/account/v1/.
class AccountService {
public:
    /// False when the name or the e-mail address is taken, or the name or the password is empty.
    bool Add(const Account& account);
    void SetStatus(const QString& username, const QString& status);
    /// Throws when there is no such account.
    QString KeyOf(const QString& username) const;
    QString FullName(const QString& userKey) const;

    QString OpenSession(const QString& username);
    void ExpireSessions() { sessions.clear(); }
    void ForgetSession(const Request& request);
    int SessionCount() const { return int(sessions.size()); }
    /// The key of the active account whose token the request carries.
    std::optional<QString> Authenticate(const Request& request) const;
    static Reply DeadSession();

    /// No value for a request that is not this service's.
    std::optional<Reply> Handle(const Request& request);

private:
    struct User {
        /// Without the password.
        Account account;
        QString salt;
        QByteArray passwordDigest;
    };

    std::optional<QString> FindKey(const QString& nameOrEmail) const;
    Reply Login(const QJsonObject& body);

    QMap<QString, User> users;
    /// From token to user key.
    QMap<QString, QString> sessions;
};

} // namespace Dev
