#pragma once

#include <QByteArray>
#include <QString>

namespace Dev {

struct Account {
    QString username;
    QString password;
    QString firstName = "Test";
    QString lastName = "User";
    QString email = {};
    /// "suspended" and "unvalidated" accounts get no session.
    QString status = "active";
};

struct File {
    QByteArray content;
    /// Seconds since 1970.
    qint64 modified = 0;
};

enum class Access { ReadWrite, ReadOnly };

enum class Fault {
    Fail,      ///< Nothing is done; the reply is status 500.
    Cut,       ///< Nothing is stored; the connection breaks in the middle of the reply.
    LoseReply, ///< The request is carried out, then the connection breaks.
    Stall,     ///< The request waits for `DevServer::Release`, then is carried out.
    /// The request is carried out, then its connection closes before any byte of the reply, as a
    /// kept-alive connection does that the service drops just then.
    Reset,
    /// A listing waits until the next listing arrives, so that two devices both list before either
    /// uploads.
    HoldListing,
    ForgetFiles,   ///< The account's files are gone before the request is carried out.
    ForgetSession, ///< The request's session is gone before it is carried out.
    NoUserKey,     ///< A sign-in is answered without the user's key.
};

} // namespace Dev
