/*
 * Runs a local server for the account, sync and web site calls, and lets its owner prepare data
 * and make chosen requests go wrong. The listener hands each request to State::Handle, which asks
 * the fault plan and then either serves the request, sends a prepared reply or lets it suffer a
 * fault. One mutex guards the services, the plan and the record of requests, and the control
 * methods take it as well. A held request gives the mutex up while it waits, so that others, and
 * the call that frees it, can get through.
 */
#include "devserver/DevServer.h"

#include "devserver/AccountService.h"
#include "devserver/FaultPlan.h"
#include "devserver/Listener.h"
#include "devserver/SyncService.h"
#include "devserver/WebSite.h"

#include <QJsonDocument>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

using namespace Dev;

struct DevServer::State {
    using Lock = std::unique_lock<std::mutex>;

    State(int port, Observer observer)
        : observer(std::move(observer)),
          listener(port, [this](const Request& request) { return Handle(request); }) {}

    Reply Handle(const Request& request) {
        // Held until the reply is ready, so requests are handled one at a time except while one
        // waits in Suffer.
        Lock lock(mutex);
        // Requests are recorded only when nobody observes them, so Requests() stays empty on a
        // server with an observer.
        if (!observer)
            requests.append(request);

        // The listing that a held one waits for goes through as it is.
        const bool partners = heldListing && request.Line().endsWith(listingCall);
        if (partners) {
            heldListing = false;
            // The held request wakes but needs the mutex to go on, so this listing is served
            // before it.
            released.notify_all();
        }
        // The plan is not asked for the partner, so a fault with a limited count is not spent on
        // it.
        const auto misbehaviour = partners ? std::nullopt : faults.Next(request);
        // A prepared reply is sent without the services seeing the request, so it changes nothing
        // in them.
        Reply reply = !misbehaviour ? Serve(request)
                      : std::holds_alternative<Reply>(*misbehaviour)
                          ? std::get<Reply>(*misbehaviour)
                          : Suffer(std::get<Fault>(*misbehaviour), request, lock);
        // The mutex is still held, so an observer must not call a method of DevServer that takes
        // it.
        if (observer)
            observer(request, reply);
        return reply;
    }

    // A service returns no value for a request that is not its own, which passes it to the next.
    // What nobody claims is not found.
    Reply Serve(const Request& request) {
        if (auto reply = accounts.Handle(request))
            return *reply;
        if (auto reply = sync.Handle(request))
            return *reply;
        return site.Handle(request).value_or(Reply::NotFound());
    }

    // The lock is passed in because the waits below must release it and take it again.
    Reply Suffer(Fault fault, const Request& request, Lock& lock) {
        if (fault == Fault::Fail)
            return Reply::Error("internal-error", "The service is out of order.", 500);
        if (fault == Fault::Stall) {
            // Each request remembers the count it found on arrival. One that arrives at 2 goes on
            // when Release() makes it 3, while one that stalls after that waits for 4.
            released.wait(lock, [this, arrival = releases] { return closing || releases != arrival; });
            return Serve(request);
        }
        if (fault == Fault::HoldListing) {
            heldListing = true;
            // Release() wakes this wait but does not end it. Only another listing or the closing
            // of the server does.
            released.wait(lock, [this] { return closing || !heldListing; });
            return Serve(request);
        }
        if (fault == Fault::ForgetFiles) {
            // The files go before the request is served, so the reply already lacks them. Without
            // a valid session nothing is forgotten.
            if (const auto user = accounts.Authenticate(request))
                sync.Forget(*user);
            return Serve(request);
        }
        if (fault == Fault::ForgetSession) {
            // The token is dropped first, so a call that needs a session is answered as if it had
            // expired.
            accounts.ForgetSession(request);
            return Serve(request);
        }
        if (fault == Fault::NoUserKey) {
            Reply reply = Serve(request);
            QJsonObject body = QJsonDocument::fromJson(reply.body).object();
            QJsonObject user = body.take("userInfo").toObject();
            user.remove("userKey");
            // The rest of the user data is put back, such as the names in a login reply. If
            // nothing remains, the whole entry stays out.
            if (!user.isEmpty())
                body["userInfo"] = user;
            return Reply::Json(body, reply.status);
        }
        if (fault == Fault::Reset) {
            // The request is served first, so its effects remain although the connection is reset.
            Reply reply = Serve(request);
            reply.reset = true;
            return reply;
        }
        // A lost reply and any GET are served and then cut. For the other fault that gets here, a
        // POST is cut without being served, so it leaves no effect.
        Reply reply = fault == Fault::LoseReply || request.method == "GET" ? Serve(request) : Reply();
        reply.cut = true;
        return reply;
    }

    std::mutex mutex;
    std::condition_variable released;
    // Counts the calls of Release(). It only grows, so a waiting request cannot miss one.
    int releases = 0;
    bool closing = false;
    bool heldListing = false;
    static constexpr auto listingCall = "/GetDirectoryListing";

    AccountService accounts;
    SyncService sync{accounts};
    WebSite site{accounts};
    FaultPlan faults;
    QList<Request> requests;
    Observer observer;
    /// Last, so that its threads start after and end before everything they use.
    Listener listener;
};

DevServer::DevServer(int port, Observer observer)
    : state(std::make_unique<State>(port, std::move(observer))) {}

DevServer::~DevServer() {
    // The lock ends with this body, before the state is destroyed. Requests that wait can then
    // take the mutex, see that the server is closing and finish while the listener shuts down.
    const std::scoped_lock lock(state->mutex);
    state->closing = true;
    state->released.notify_all();
}

QString DevServer::Url() const {
    return state->listener.Url();
}

void DevServer::AddAccount(const Account& account) {
    const std::scoped_lock lock(state->mutex);
    // A taken e-mail address is refused in the same way.
    if (!state->accounts.Add(account))
        throw std::invalid_argument("An account needs a name of its own and a password");
}

void DevServer::SetAccountStatus(const QString& username, const QString& status) {
    const std::scoped_lock lock(state->mutex);
    state->accounts.SetStatus(username, status);
}

QString DevServer::UserKey(const QString& username) const {
    const std::scoped_lock lock(state->mutex);
    return state->accounts.KeyOf(username);
}

QString DevServer::OpenSession(const QString& username) {
    const std::scoped_lock lock(state->mutex);
    return state->accounts.OpenSession(username);
}

void DevServer::ExpireSessions() {
    const std::scoped_lock lock(state->mutex);
    state->accounts.ExpireSessions();
}

int DevServer::SessionCount() const {
    const std::scoped_lock lock(state->mutex);
    return state->accounts.SessionCount();
}

void DevServer::PutFile(const QString& username, const QString& path, const QByteArray& content,
                        qint64 modified) {
    const std::scoped_lock lock(state->mutex);
    // A time of 0 stands for the present time of the sync service, which SetTime can move.
    state->sync.Put(state->accounts.KeyOf(username), path,
                    {content, modified ? modified : state->sync.Now()});
}

void DevServer::RemoveFile(const QString& username, const QString& path) {
    const std::scoped_lock lock(state->mutex);
    state->sync.Remove(state->accounts.KeyOf(username), path);
}

void DevServer::LoseFiles(const QString& username, const QStringList& paths) {
    const std::scoped_lock lock(state->mutex);
    state->sync.Forget(state->accounts.KeyOf(username), paths);
}

QMap<QString, File> DevServer::Files(const QString& username) const {
    const std::scoped_lock lock(state->mutex);
    return state->sync.FilesOf(state->accounts.KeyOf(username));
}

void DevServer::ShareFolder(const QString& owner, const QString& folder, const QString& guest,
                            Access access) {
    const std::scoped_lock lock(state->mutex);
    // Both names are looked up before anything is shared, so an unknown owner or guest throws and
    // changes nothing.
    state->sync.Share(state->accounts.KeyOf(owner), folder, state->accounts.KeyOf(guest), access);
}

void DevServer::StopSharing(const QString& owner, const QString& folder, const QString& guest) {
    const std::scoped_lock lock(state->mutex);
    state->sync.Unshare(state->accounts.KeyOf(owner), folder, state->accounts.KeyOf(guest));
}

void DevServer::ListSharesUnder(const QString& folder) {
    const std::scoped_lock lock(state->mutex);
    state->sync.ListSharesUnder(folder);
}

void DevServer::SetTime(qint64 seconds) {
    const std::scoped_lock lock(state->mutex);
    state->sync.SetTime(seconds);
}

void DevServer::SetVersion(const QString& version) {
    const std::scoped_lock lock(state->mutex);
    state->site.version = version;
}

void DevServer::SetAlertPage(const QString& text) {
    const std::scoped_lock lock(state->mutex);
    state->site.alertPage = text;
}

void DevServer::RequireSubmitMagic(const QString& magic) {
    const std::scoped_lock lock(state->mutex);
    state->site.submitMagic = magic;
}

void DevServer::Inject(Fault fault, const QString& pattern, int times) {
    const std::scoped_lock lock(state->mutex);
    // Inject, Answer and FailAtRandom all feed the same plan, which Handle asks once for each
    // request that is not the partner of a held listing.
    state->faults.Add(pattern, fault, times);
}

void DevServer::Answer(const QString& pattern, const Reply& reply, int times) {
    const std::scoped_lock lock(state->mutex);
    state->faults.Add(pattern, reply, times);
}

void DevServer::FailAtRandom(unsigned seed, double probability) {
    const std::scoped_lock lock(state->mutex);
    state->faults.Randomize(seed, probability);
}

void DevServer::Release() {
    const std::scoped_lock lock(state->mutex);
    // Raised under the mutex and before the wake-up, so each stalled request finds the new count
    // when it checks.
    ++state->releases;
    state->released.notify_all();
}

void DevServer::Heal() {
    const std::scoped_lock lock(state->mutex);
    // Drops faults, prepared answers and random failures alike. Requests that are already waiting
    // are not freed by this.
    state->faults = {};
}

QList<Request> DevServer::Requests(const QString& pattern) const {
    const std::scoped_lock lock(state->mutex);
    // Works on a copy, so the record itself stays whole. The pattern is plain text sought anywhere
    // in the line, and an empty one matches every request.
    QList<Request> matching = state->requests;
    matching.removeIf([&](const Request& request) { return !request.Line().contains(pattern); });
    return matching;
}

void DevServer::ForgetRequests() {
    const std::scoped_lock lock(state->mutex);
    state->requests.clear();
}
