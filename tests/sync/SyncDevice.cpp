/*
 * Drives one copy of the program as a device of a given user, and reads back what it and the
 * server hold. The constructor starts the program and signs it in; after that StartSync sets a run
 * going, and FinishSync waits for the outcome that the callbacks leave in succeeded. Syncing adds
 * the view of the server.
 */
#include "sync/SyncDevice.h"

#include "Core/Preferences.h"
#include "Sync/QMRAccount.h"
#include "Sync/SyncPanel.h"

#include <QDirIterator>

namespace {

// Paths that begin with Trash/, seen from the root, are left out. Scenes thus skips the trash,
// while Trash, whose root is that folder itself, gets the files in it.
SceneFiles ScenesBelow(const QDir& root) {
    SceneFiles scenes;
    for (QDirIterator file(root.path(), {"*.qmr"}, QDir::Files, QDirIterator::Subdirectories);
         file.hasNext();) {
        const QString path = file.next();
        if (const QString relative = root.relativeFilePath(path); !relative.startsWith("Trash/"))
            scenes[relative] = SafeFile::Read(path).value();
    }
    return scenes;
}

} // namespace

SyncDevice::SyncDevice(DevServer& server, const QString& username, const Device& device) : server(server) {
    SetSetting("apiBaseUrl", server.Url());
    Start(device);
    SignInAs(username);
}

void SyncDevice::SignInAs(const QString& username) {
    Preferences& preferences = *Doc().preferences;
    preferences.Set(Pref::autoSync2, false);
    preferences.Set(Pref::userKey, server.UserKey(username));
    preferences.Set(Pref::firstName, username);
    preferences.SetEncryptedStore(QMRAccount::sessionKey, server.OpenSession(username));
}

// A time of 0 leaves the file its own. The flush comes before the time is set, as a later write
// would date the file anew.
void SyncDevice::Write(const QString& path, const QByteArray& content, double modified) const {
    QDir().mkpath(QFileInfo(PathOf(path)).path());
    QFile file(PathOf(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush());
    if (modified != 0)
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(qint64(modified * 1000)),
                         QFile::FileModificationTime);
}

void SyncDevice::Remove(const QString& path) const {
    QFile::remove(PathOf(path));
}

SceneFiles SyncDevice::Scenes() const {
    return ScenesBelow(PathOf({}));
}

SceneFiles SyncDevice::Trash() const {
    return ScenesBelow(PathOf("Trash"));
}

void SyncDevice::StartSync() {
    if (Engine().IsBusy()) {
        TheHost().SkipTime(4000);
        StepFrames();
    }
    // Cleared first, so that FinishSync cannot take up the outcome of an earlier run.
    succeeded.reset();
    Do([this] {
        Doc().CloseDialog();
        Engine().SyncNowWithCallback({}, TheHost().Bind([this] { succeeded = true; }),
                                     TheHost().Bind([this] { succeeded = false; }));
    });
}

bool SyncDevice::FinishSync() {
    AwaitAnswering([this] { return SyncEnded(); });
    return *succeeded;
}

// With an empty lossAnswer the question is left standing and the wait goes on; otherwise it is
// answered as often as it comes.
void SyncDevice::AwaitAnswering(const std::function<bool()>& done) {
    const auto asked = [this] {
        return !lossAnswer.isEmpty() && Shows("Were they deleted on another device?");
    };
    for (;;) {
        WaitUntil([&] { return done() || asked(); });
        if (done())
            return;
        Choose(lossAnswer);
    }
}

bool SyncDevice::RunSync() {
    StartSync();
    return FinishSync();
}

QString SyncDevice::Status() const {
    return Doc().syncPanel ? Doc().syncPanel->Message() : QString();
}

SceneFiles Syncing::Stored(const QString& username) const {
    SceneFiles scenes;
    // Iterating over a QMap yields the values alone; a std::map gives the paths too.
    for (const auto& [path, file] : server.Files(username).toStdMap())
        scenes[path] = file.content;
    return scenes;
}

void Syncing::WaitForRequest(const QString& pattern) {
    laptop.WaitUntil([&] { return !server.Requests(pattern).isEmpty(); });
}
