#include "sync/SyncDevice.h"

#include "Core/Preferences.h"
#include "Sync/QMRAccount.h"

#include <random>

using testing::IsEmpty;

namespace {

class TwoDevices : public Syncing {
protected:
    void SyncBoth() {
        ASSERT_TRUE(laptop.RunSync());
        ASSERT_TRUE(tablet.RunSync());
    }

    SyncDevice tablet{server, "ann"};
};

TEST_F(TwoDevices, ScenesFollowFromOneToTheOther) {
    const QString odd = "Act 1/\"Zoë's\" 100%_#?.QMR";
    const QByteArray large(20'000, 'x');
    laptop.Write("Bar.qmr", "x=1", 1000);
    laptop.Write(odd, large);
    laptop.Write("Untitled Scene.qmr", "unsaved");
    laptop.Write("Trash/Old.qmr", "old");
    SyncBoth();
    EXPECT_EQ(tablet.Scenes(), (SceneFiles{{"Bar.qmr", "x=1"}, {odd, large}}));

    // One digit, within the same second, and long before the time that the service has for it.
    laptop.Write("Bar.qmr", "x=2", 1000.25);
    SyncBoth();
    EXPECT_EQ(tablet.Scenes()["Bar.qmr"], "x=2");

    tablet.Write("Bar.qmr", "x=300");
    tablet.Remove(odd);
    ASSERT_TRUE(tablet.RunSync());
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.Scenes()["Bar.qmr"], "x=300");
    EXPECT_EQ(laptop.Trash()[odd], large);
    EXPECT_FALSE(QFileInfo::exists(laptop.PathOf("Act 1")));

    server.ForgetRequests();
    SyncBoth();
    EXPECT_THAT(server.Requests("/files/"), IsEmpty());
    EXPECT_THAT(server.Requests("DeleteFiles"), IsEmpty());
    EXPECT_EQ(Stored(), (SceneFiles{{"Bar.qmr", "x=300"}}));
}

TEST_F(Syncing, ASharedFolderReachesTheGuestAndTakesEditsOnlyWhereAllowed) {
    server.AddAccount({"bob", "secret"});
    server.ShareFolder("ann", "Open", "bob");
    server.ShareFolder("ann", "Locked", "bob", Dev::Access::ReadOnly);
    for (const char* path : {"Open/A.qmr", "Locked/B.qmr", "Private/C.qmr"})
        laptop.Write(path, "ann");
    ASSERT_TRUE(laptop.RunSync());

    SyncDevice guest(server, "bob");
    ASSERT_TRUE(guest.RunSync());
    const QString key = server.UserKey("ann");
    EXPECT_EQ(guest.Scenes().keys(), QStringList({key + "/Locked/B.qmr", key + "/Open/A.qmr"}));
    EXPECT_EQ(guest.Doc().preferences->GetSharedFolderName(key), "Ann Archer");

    for (const QString& path : guest.Scenes().keys())
        guest.Write(path, "by bob");
    ASSERT_TRUE(guest.RunSync());
    ASSERT_TRUE(guest.RunSync());
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.Scenes()["Open/A.qmr"], "by bob");
    EXPECT_EQ(laptop.Scenes()["Locked/B.qmr"], "ann");
    EXPECT_EQ(guest.Scenes()[key + "/Locked/B.qmr"], "by bob");

    // Both edit a shared scene: the guest's older edit loses, and stays in the guest's trash.
    guest.Write(key + "/Open/A.qmr", "bob again, earlier", 4000);
    laptop.Write("Open/A.qmr", "ann again", 4500);
    server.SetTime(5000);
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(guest.RunSync());
    EXPECT_EQ(guest.Scenes()[key + "/Open/A.qmr"], "ann again");
    EXPECT_EQ(guest.Trash()[key + "/Open/A.qmr"], "bob again, earlier");
}

/// Rounds of random work and failing runs, each followed by undisturbed runs. In a round, most scenes are
/// touched by one device only, and must end as that one left them; the rest are fought over. After every
/// run, whatever it replaced or removed on a device is in that device's trash, and each device's latest
/// edit of every scene is still somewhere: on a device, on the service or in a trash.
class Chaos : public TwoDevices {
protected:
    static constexpr int sceneCount = 8;
    static constexpr int contestedCount = 2;

    int Roll(int sides) { return static_cast<int>(random() % sides); }
    static QString Name(int scene) { return QString("Act %1/Scene %2.qmr").arg(scene % 3).arg(scene); }
    int IndexOf(const SyncDevice& device) const { return &device == &laptop ? 0 : 1; }

    void Work(SyncDevice& device, int scene) {
        if (Roll(4) == 0) {
            device.Remove(Name(scene));
            expected.remove(Name(scene));
            latestEdits[IndexOf(device)].remove(Name(scene));
            return;
        }
        // Mostly of one size, and on clocks that are far from the service's in either direction.
        now += 2;
        const QByteArray content = QByteArray::number(now).repeated(Roll(4) == 0 ? 1500 : 10);
        device.Write(Name(scene), content, now + (&device == &laptop ? -5001 : 5001));
        expected[Name(scene)] = content;
        latestEdits[IndexOf(device)][Name(scene)] = {content};
        everWritten << content;
    }

    /// Runs a sync of the devices and checks what it has done to them.
    void Run(const std::vector<SyncDevice*>& running, const std::function<void()>& run) {
        std::vector<SceneFiles> before;
        for (const SyncDevice* device : running)
            before.push_back(device->Scenes());
        run();
        for (std::size_t index = 0; index < running.size(); ++index) {
            const SceneFiles after = running[index]->Scenes();
            const SceneFiles trash = running[index]->Trash();
            for (const auto& [path, content] : before[index].asKeyValueRange()) {
                if (after.value(path) != content) {
                    ASSERT_EQ(trash.value(path), content)
                        << "Replaced without a copy: " << path.toStdString();
                }
            }
        }
        for (const SceneFiles& scenes : {laptop.Scenes(), tablet.Scenes(), Stored()}) {
            for (const QByteArray& content : scenes)
                ASSERT_TRUE(everWritten.contains(content)) << "A partial file";
        }
        CheckNoEditLost();
    }

    void CheckNoEditLost() {
        const SceneFiles places[] = {laptop.Scenes(), tablet.Scenes(), Stored()};
        const SceneFiles trashes[] = {laptop.Trash(), tablet.Trash()};
        for (auto& edits : latestEdits) {
            for (auto edit = edits.begin(); edit != edits.end(); ++edit) {
                // Once kept, a newer copy that loses may take its place there.
                if (edit->trashed)
                    continue;
                edit->trashed = std::ranges::any_of(trashes, [&](const SceneFiles& trash) {
                    return trash.value(edit.key()) == edit->content;
                });
                ASSERT_TRUE(edit->trashed || std::ranges::any_of(places,
                                                                 [&](const SceneFiles& scenes) {
                                                                     return scenes.value(edit.key()) ==
                                                                            edit->content;
                                                                 }))
                    << "Lost: " << edit.key().toStdString();
            }
        }
    }

    void SyncBothChecked() {
        for (SyncDevice* device : {&laptop, &tablet})
            Run({device}, [&] { ASSERT_TRUE(device->RunSync()); });
    }

    void DisturbedRun(SyncDevice& device) {
        server.SetTime(now += 2);
        server.ForgetRequests();
        const bool cutShort = Roll(3) == 0;
        if (cutShort)
            server.Inject(Dev::Fault::Stall, "GET /files");
        const bool sessionDies = Roll(10) == 0;
        if (sessionDies)
            server.Inject(Dev::Fault::ForgetSession, "GetDirectoryListing");
        server.FailAtRandom(random(), 0.2);

        Run({&device}, [&] {
            device.StartSync();
            if (cutShort && Roll(3) == 0)
                device.StepFrames(Roll(8));
            else
                device.WaitUntil([&] { return device.SyncEnded() || (cutShort && Downloads() > 0); });
            if (!device.SyncEnded() && Roll(4) == 0)
                device.Start();
            else if (!device.SyncEnded())
                device.Do([&] { device.Engine().CancelSync("Canceled"); });
            server.Heal();
            server.Release();
        });
        if (!device.Doc().qmrAccount->IsSignedIn()) {
            ASSERT_FALSE(device.Shows("Web Service Error"));
            device.SignInAs("ann");
        }
    }

    /// Both list before either uploads.
    void RunsAtOnce() {
        server.SetTime(now += 2);
        server.ForgetRequests();
        server.Inject(Dev::Fault::HoldListing, "GetDirectoryListing");
        server.FailAtRandom(random(), 0.1);
        Run({&laptop, &tablet}, [&] {
            laptop.StartSync();
            WaitForRequest("GetDirectoryListing");
            tablet.StartSync();
            tablet.FinishSync();
            laptop.FinishSync();
        });
        server.Heal();
    }

    qsizetype Downloads() const { return server.Requests("GET /files").size(); }

    struct Edit {
        QByteArray content;
        bool trashed = false;
    };

    std::mt19937 random{7};
    qint64 now = 1'000'000;
    SceneFiles expected;
    /// By device and path.
    QMap<QString, Edit> latestEdits[2];
    QSet<QByteArray> everWritten{"anchor"};
};

TEST_F(Chaos, TwoDevicesConvergeAndLoseNothing) {
    // An empty listing would, rightly, hold back the last deletion.
    laptop.Write("Anchor.qmr", "anchor");
    SyncBoth();
    const std::array devices{&laptop, &tablet};

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int owners = Roll(1 << sceneCount);
        for (int step = 0; step < 40; ++step) {
            const int scene = Roll(sceneCount);
            if (const int roll = Roll(10); roll < 4)
                DisturbedRun(*devices[Roll(2)]);
            else if (roll == 4)
                RunsAtOnce();
            else
                Work(*devices[scene < contestedCount ? Roll(2) : owners >> scene & 1], scene);
            if (HasFatalFailure())
                return;
        }
        SyncBothChecked();
        SyncBothChecked();
        if (HasFatalFailure())
            return;

        const SceneFiles scenes = laptop.Scenes();
        ASSERT_EQ(tablet.Scenes(), scenes);
        ASSERT_EQ(Stored(), scenes);
        for (int scene = contestedCount; scene < sceneCount; ++scene)
            ASSERT_EQ(scenes[Name(scene)], expected.value(Name(scene))) << scene;

        // A service that forgets everything once all are in step gets it all back.
        if (Roll(3) == 0) {
            server.Inject(Dev::Fault::ForgetFiles, "GetDirectoryListing");
            SyncBothChecked();
            ASSERT_EQ(Stored(), scenes);
            ASSERT_EQ(tablet.Scenes(), scenes);
        }
    }
}

} // namespace
