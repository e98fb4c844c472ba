#pragma once

#include "devserver/FaultPlan.h"
#include "devserver/Listener.h"

#include <QSet>

#include <mutex>

class Driver;

/// A small Dropbox and its authorisation relay on loopback. It answers 401 to a request whose token or
/// signature is wrong, and lists two entries per page. Paths are from the root, without a leading slash.
class DropboxStandIn {
public:
    static inline const QString token = "token+of/ann";

    /// Points the settings of the driver's next start at this server.
    void Configure(Driver& driver) const;

    void Put(const QString& path, const QByteArray& content);
    void Remove(const QString& path);
    QMap<QString, QByteArray> Files() const;

    /// As `DevServer::Answer`; the signature is checked all the same.
    void Answer(const QString& pattern, const Dev::Reply& reply, int times = 1);
    /// The next such request is carried out, and then the connection breaks.
    void LoseReply(const QString& pattern);
    QList<Dev::Request> Requests(const QString& pattern = {}) const;
    void ForgetRequests();

    /// Those of the query and of a form body.
    static Dev::Fields Parameters(const Dev::Request& request);

private:
    Dev::Reply Handle(const Dev::Request& request);
    bool IsAuthorized(const Dev::Request& request);
    Dev::Reply Serve(const Dev::Request& request);
    /// By name, whether each is a folder.
    QMap<QString, bool> Children(const QString& folder) const;
    Dev::Reply ListPage(const QString& folder, int first) const;
    Dev::Reply Metadata(const QString& folder) const;
    Dev::Reply Store(const QString& path, const QByteArray& content);
    Dev::Reply Move(const QString& from, const QString& to);

    mutable std::mutex mutex;
    QMap<QString, QByteArray> files;
    QByteArray chunks;
    QSet<QString> usedNonces;
    Dev::FaultPlan faults;
    QList<Dev::Request> requests;
    Dev::Listener listener{0, [this](const Dev::Request& request) { return Handle(request); }};
};
