#pragma once

#include "devserver/Exchange.h"
#include "devserver/Records.h"

#include <QList>

#include <functional>
#include <memory>

/// A stand-in for the account, sync and feeds services and the web site (docs/SERVICES.md). It serves
/// on loopback for as long as it lives and keeps everything in memory. Any thread may call it.
///
/// A `pattern` selects the requests whose line contains it. Lines read "POST /api/account/v1/User/Login",
/// "GET /files/<user key>/Act 1/Bar.qmr" (a download) or "PUT /files/..." (an upload).
class DevServer {
public:
    using Observer = std::function<void(const Dev::Request&, const Dev::Reply&)>;
    static constexpr int always = -1;

    /// Port 0 takes any free one. An observer is told of every exchange, in place of `Requests`.
    explicit DevServer(int port = 0, Observer observer = {});
    ~DevServer();

    /// The value of both `apiBaseUrl` and `wwwBaseUrl`.
    QString Url() const;

    // Accounts. An unknown user name throws.

    void AddAccount(const Dev::Account& account);
    void SetAccountStatus(const QString& username, const QString& status);
    QString UserKey(const QString& username) const;
    /// A token, as a sign-in would give it.
    QString OpenSession(const QString& username);
    void ExpireSessions();
    int SessionCount() const;

    // Files

    /// Takes any path, also one that the service would refuse. The time defaults to the server's.
    void PutFile(const QString& username, const QString& path, const QByteArray& content,
                 qint64 modified = 0);
    void RemoveFile(const QString& username, const QString& path);
    /// The service loses these files of the user's, or all of them when none is named.
    void LoseFiles(const QString& username, const QStringList& paths = {});
    /// The user's own files, by path.
    QMap<QString, Dev::File> Files(const QString& username) const;
    /// The guest finds the folder under "<owner's key>/<folder>", or below `ListSharesUnder`.
    void ShareFolder(const QString& owner, const QString& folder, const QString& guest,
                     Dev::Access access = Dev::Access::ReadWrite);
    void StopSharing(const QString& owner, const QString& folder, const QString& guest);
    /// Guests find shares under "<folder>/<owner's key>/" from now on; "" puts them back at the top.
    void ListSharesUnder(const QString& folder);
    /// Stops the clock that stamps uploads at so many seconds since 1970.
    void SetTime(qint64 seconds);

    // Web site

    void SetVersion(const QString& version);
    void SetAlertPage(const QString& text);
    /// Reports and form posts with another value are refused from now on.
    void RequireSubmitMagic(const QString& magic);

    // Misbehaviour. Of several rules for one request, the oldest holds. An upload that hangs and lands
    // late is a `Stall` on "PUT /files/", then `Release` once the device has given up on it.

    void Inject(Dev::Fault fault, const QString& pattern, int times = 1);
    /// Gives this reply in place of the service's: an error, a redirect, a text that is no JSON.
    void Answer(const QString& pattern, const Dev::Reply& reply, int times = 1);
    /// Each request meets, with that probability, one of `Fail`, `Cut`, `LoseReply` and `Reset`.
    void FailAtRandom(unsigned seed, double probability);
    /// Lets the stalled requests go on.
    void Release();
    /// Ends all misbehaviour that is still to come.
    void Heal();

    // Inspection

    /// In order of arrival, stalled and failed ones too. Crash reports and form posts are read here.
    QList<Dev::Request> Requests(const QString& pattern = {}) const;
    void ForgetRequests();

private:
    struct State;
    std::unique_ptr<State> state;
};
