#pragma once

#include "Sync/Sync.h"
#include "devserver/DevServer.h"
#include "support/Driver.h"

using SceneFiles = QMap<QString, QByteArray>;

/// One installation of the program, signed in to a development server. Paths are relative to its scenes
/// folder.
class SyncDevice : public Driver {
public:
    SyncDevice(DevServer& server, const QString& username, const Device& device = Device::Desktop());

    void SignInAs(const QString& username);
    Sync& Engine() const { return *Doc().sync; }

    QString PathOf(const QString& path) const { return HomePath("Documents/Plotvane Scenes/" + path); }
    /// The time defaults to the present.
    void Write(const QString& path, const QByteArray& content, double modified = 0) const;
    void Remove(const QString& path) const;
    /// The scene files outside the trash.
    SceneFiles Scenes() const;
    SceneFiles Trash() const;

    /// Starts a run, once what is left of the last one has gone from the screen.
    void StartSync();
    bool SyncEnded() const { return succeeded.has_value(); }
    /// Waits for the run to end, and tells whether it completed.
    bool FinishSync();
    bool RunSync();
    /// Waits as `WaitUntil` does, answering on the way the question a run asks before it takes many scenes
    /// off the device, with `lossAnswer` when that is set.
    void AwaitAnswering(const std::function<bool()>& done);
    /// "Move To Trash" or "Upload Again"; empty leaves the question open.
    QString lossAnswer;
    /// The text of the status box; empty without one.
    QString Status() const;

private:
    DevServer& server;
    std::optional<bool> succeeded;
};

/// A test with a service that knows the user "ann", and one device of hers.
class Syncing : public testing::Test {
protected:
    SceneFiles Stored(const QString& username = "ann") const;
    void WaitForRequest(const QString& pattern);

    struct Service : DevServer {
        Service() { AddAccount({"ann", "secret", "Ann", "Archer"}); }
    } server;
    SyncDevice laptop{server, "ann"};
};
