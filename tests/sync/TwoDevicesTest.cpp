#include "sync/SyncDevice.h"

#include "Core/Preferences.h"
#include "Sync/QMRAccount.h"

#include <optional>
#include <random>
#include <set>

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

TEST_F(Syncing, AGuestWithNothingButAShareTakesTheOwnersDeletions) {
    server.AddAccount({"bob", "secret"});
    server.ShareFolder("ann", "Open", "bob");
    laptop.Write("Open/A.qmr", "kept");
    laptop.Write("Open/B.qmr", "deleted by ann");
    ASSERT_TRUE(laptop.RunSync());
    SyncDevice guest(server, "bob");
    ASSERT_TRUE(guest.RunSync());
    const QString key = server.UserKey("ann");

    laptop.Remove("Open/B.qmr");
    ASSERT_TRUE(laptop.RunSync());
    server.ForgetRequests();
    ASSERT_TRUE(guest.RunSync());
    EXPECT_THAT(server.Requests("/files/"), IsEmpty());
    EXPECT_EQ(guest.Scenes(), (SceneFiles{{key + "/Open/A.qmr", "kept"}}));
    EXPECT_EQ(guest.Trash(), (SceneFiles{{key + "/Open/B.qmr", "deleted by ann"}}));
    EXPECT_EQ(Stored(), (SceneFiles{{"Open/A.qmr", "kept"}}));

    // A share that the listing leaves out entirely is neither emptied nor filled again.
    server.StopSharing("ann", "Open", "bob");
    ASSERT_TRUE(guest.RunSync());
    EXPECT_EQ(guest.Scenes(), (SceneFiles{{key + "/Open/A.qmr", "kept"}}));
    EXPECT_EQ(Stored(), (SceneFiles{{"Open/A.qmr", "kept"}}));
}

/// Rounds of random work and failing runs on three devices of Ann's and one of Bob's, with whom she shares
/// a folder, each followed by undisturbed runs. In a round, most scenes are touched by one device only,
/// and must end as that one left them; the rest are fought over, and the service may lose some. After every
/// run, each copy that a device has held is still somewhere, byte for byte: on a device, on the service or
/// in a trash. Only a copy that the user has built on or deleted on a device that held it may be gone. Once
/// all are in step, turns taken on one scene keep nothing in a trash but a device's last upload.
class Chaos : public TwoDevices {
protected:
    static constexpr int sceneCount = 8;
    static constexpr int contestedCount = 2;

    int Roll(int sides) { return static_cast<int>(random() % sides); }
    static QString Name(int scene) { return QString("Act %1/Scene %2.qmr").arg(scene % 3).arg(scene); }

    void Work(SyncDevice& device, int scene) {
        const QString path = PathOn(device, Name(scene));
        if (const QByteArray held = device.Scenes().value(path); !held.isEmpty())
            builtOn << held;
        if (Roll(4) == 0) {
            device.Remove(path);
            expected.remove(Name(scene));
            return;
        }
        Edit(device, scene);
    }

    void Edit(SyncDevice& device, int scene) {
        // Mostly of one size, and on clocks that are far from the service's in either direction.
        now += 2;
        const QByteArray content = QByteArray::number(now).repeated(Roll(4) == 0 ? 1500 : 10);
        device.Write(PathOn(device, Name(scene)), content, now + clockOffset[IndexOf(device)]);
        expected[Name(scene)] = content;
        everWritten << content;
    }

    /// Ann's devices edit one scene in turn, each only once it has the last one's copy. Then nothing goes
    /// to a trash but each device's one last upload of the scene, and no notice shows.
    void TakeTurns(int scene) {
        const QString lastUpload = Name(scene).chopped(4) + " (last upload)";
        std::map<const SyncDevice*, QStringList> before;
        for (const SyncDevice* device : devices)
            before[device] = device->Trash().keys();
        for (int turn = 0; turn < 6; ++turn) {
            SyncDevice& device = *devices[turn % 3];
            for (int run = 0; run < 2; ++run) {
                if (run == 1) {
                    if (const QByteArray held = device.Scenes().value(Name(scene)); !held.isEmpty())
                        builtOn << held;
                    Edit(device, scene);
                }
                Run([&] { ASSERT_TRUE(device.RunSync()); });
                ASSERT_NE(device.DialogTitle(), "Sync") << device.VisibleTexts().join(" | ").toStdString();
            }
        }
        // A scene deleted and made again may find the last upload of its earlier life there.
        for (const SyncDevice* device : devices) {
            QStringList kept = device->Trash().keys();
            kept.removeIf([&](const QString& path) { return before[device].contains(path); });
            ASSERT_LE(kept.size(), 1) << "Kept: " << kept.join(", ").toStdString();
            for (const QString& path : kept)
                ASSERT_TRUE(path.startsWith(lastUpload)) << "Kept: " << path.toStdString();
        }
    }

    int IndexOf(const SyncDevice& device) const {
        return int(std::ranges::find(everyone, &device) - everyone.begin());
    }

    /// Ann's folder "Act 0" is shared with Bob, whose device finds it among the shares.
    void AddGuest() {
        server.AddAccount({"bob", "secret"});
        server.ListSharesUnder("Shared With Me");
        server.ShareFolder("ann", "Act 0", "bob");
        sharePrefix = "Shared With Me/" + server.UserKey("ann") + '/';
        guest.emplace(server, "bob");
        everyone.push_back(&*guest);
    }

    QString PathOn(const SyncDevice& device, const QString& path) const {
        return &device == &*guest ? sharePrefix + path : path;
    }

    /// By the paths of Ann's.
    SceneFiles ScenesOf(const SyncDevice& device) const {
        if (&device != &*guest)
            return device.Scenes();
        SceneFiles scenes;
        for (const auto& [path, content] : device.Scenes().asKeyValueRange()) {
            if (path.startsWith(sharePrefix))
                scenes[path.mid(sharePrefix.size())] = content;
        }
        return scenes;
    }

    /// Runs a sync of the devices and checks what it has done to them.
    void Run(const std::function<void()>& run) {
        for (const SyncDevice* device : everyone) {
            for (const auto& [path, content] : ScenesOf(*device).asKeyValueRange())
                held.insert({path, content});
        }
        run();
        std::vector<SceneFiles> places{Stored()};
        QSet<QByteArray> trashed;
        for (const SyncDevice* device : everyone) {
            places.push_back(ScenesOf(*device));
            for (const QByteArray& content : device->Trash())
                trashed << content;
        }
        for (const SceneFiles& scenes : places) {
            for (const QByteArray& content : scenes)
                ASSERT_TRUE(everWritten.contains(content)) << "A partial file";
        }
        // The trash may keep a copy under a name of its own beside others of that path.
        for (const auto& [path, content] : held) {
            ASSERT_TRUE(builtOn.contains(content) || trashed.contains(content) ||
                        std::ranges::any_of(
                            places, [&](const SceneFiles& scenes) { return scenes.value(path) == content; }))
                << "Lost: " << path.toStdString() << " " << content.left(16).constData();
        }
    }

    void SyncAllChecked() {
        for (SyncDevice* device : everyone)
            Run([&] { ASSERT_TRUE(device->RunSync()) << device->VisibleTexts().join(" | ").toStdString(); });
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

        Run([&] {
            device.StartSync();
            if (cutShort && Roll(3) == 0)
                device.StepFrames(Roll(8));
            else
                device.AwaitAnswering([&] { return device.SyncEnded() || (cutShort && Downloads() > 0); });
            if (!device.SyncEnded() && Roll(4) == 0)
                device.Start();
            else if (!device.SyncEnded())
                device.Do([&] { device.Engine().CancelSync("Canceled"); });
            server.Heal();
            server.Release();
        });
        if (!device.Doc().qmrAccount->IsSignedIn()) {
            ASSERT_FALSE(device.Shows("Web Service Error"));
        }
        // Also when the run ended before it heard that its session had gone.
        if (sessionDies || !device.Doc().qmrAccount->IsSignedIn())
            device.SignInAs(&device == &*guest ? "bob" : "ann");
    }

    /// Two list before either uploads.
    void RunsAtOnce(SyncDevice& first, SyncDevice& second) {
        server.SetTime(now += 2);
        server.ForgetRequests();
        server.Inject(Dev::Fault::HoldListing, "GetDirectoryListing");
        server.FailAtRandom(random(), 0.1);
        Run([&] {
            first.StartSync();
            first.WaitUntil([&] { return !server.Requests("GetDirectoryListing").isEmpty(); });
            second.StartSync();
            second.FinishSync();
            first.FinishSync();
        });
        server.Heal();
    }

    /// The upload of one reaches the service only after another's run.
    void LateUpload(SyncDevice& late, SyncDevice& other) {
        server.SetTime(now += 2);
        server.ForgetRequests();
        server.Inject(Dev::Fault::Stall, "PUT /files");
        Run([&] {
            late.StartSync();
            late.AwaitAnswering([&] { return late.SyncEnded() || !server.Requests("PUT /files").isEmpty(); });
            if (!late.SyncEnded()) {
                server.SetTime(now += 2);
                ASSERT_TRUE(other.RunSync());
            }
            server.SetTime(now += 2);
            server.Heal();
            server.Release();
            late.FinishSync();
        });
    }

    /// The service loses a scene, as when its storage fails in part.
    void LoseStoredScene(int scene) {
        if (!Stored().contains(Name(scene)))
            return;
        server.LoseFiles("ann", {Name(scene)});
        lostThisRound << Name(scene);
    }

    qsizetype Downloads() const { return server.Requests("GET /files").size(); }

    SyncDevice phone{server, "ann"};
    const std::array<SyncDevice*, 3> devices{&laptop, &tablet, &phone};
    std::optional<SyncDevice> guest;
    std::vector<SyncDevice*> everyone{devices.begin(), devices.end()};
    QString sharePrefix;
    const std::array<int, 4> clockOffset{-5001, 5001, -3600, 0};
    std::mt19937 random{7};
    qint64 now = 1'000'000;
    SceneFiles expected;
    QSet<QString> lostThisRound;
    /// What any device has held at the start of a run, by path.
    std::set<std::pair<QString, QByteArray>> held;
    /// What the user edited or deleted on a device that held it.
    QSet<QByteArray> builtOn;
    QSet<QByteArray> everWritten{"anchor"};
};

TEST_F(Chaos, ThreeDevicesAndAGuestConvergeAndLoseNothing) {
    AddGuest();
    // The user takes the service at its word when it no longer has several scenes; the trash keeps them.
    for (SyncDevice* device : everyone)
        device->lossAnswer = "Move To Trash";
    // An empty listing would, rightly, hold back the last deletion.
    laptop.Write("Anchor.qmr", "anchor");
    SyncAllChecked();
    SyncAllChecked();

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        lostThisRound.clear();
        const int owners = Roll(1 << (2 * sceneCount));
        const auto owner = [&](int scene) { return devices[(owners >> (2 * scene) & 3) % 3]; };
        for (int step = 0; step < 40; ++step) {
            const int scene = Roll(sceneCount);
            if (const int roll = Roll(20); roll < 8)
                DisturbedRun(*everyone[Roll(4)]);
            else if (roll < 10)
                RunsAtOnce(*devices[roll % 3], *devices[(roll + 1 + Roll(2)) % 3]);
            else if (roll == 10)
                LoseStoredScene(scene);
            else if (roll == 11)
                LateUpload(*devices[scene % 3], *devices[(scene + 1) % 3]);
            else
                Work(scene >= contestedCount ? *owner(scene)
                     : scene % 3 == 0        ? *everyone[Roll(4)]
                                             : *devices[Roll(3)],
                     scene);
            if (HasFatalFailure())
                return;
        }
        SyncAllChecked();
        SyncAllChecked();
        if (HasFatalFailure())
            return;

        const SceneFiles scenes = laptop.Scenes();
        ASSERT_EQ(tablet.Scenes(), scenes);
        ASSERT_EQ(phone.Scenes(), scenes);
        ASSERT_EQ(Stored(), scenes);
        SceneFiles shared;
        for (const auto& [path, content] : scenes.asKeyValueRange()) {
            if (path.startsWith("Act 0/"))
                shared[path] = content;
        }
        ASSERT_EQ(ScenesOf(*guest), shared);
        for (int scene = contestedCount; scene < sceneCount; ++scene) {
            if (!lostThisRound.contains(Name(scene)))
                ASSERT_EQ(scenes[Name(scene)], expected.value(Name(scene))) << scene;
            else
                expected[Name(scene)] = scenes.value(Name(scene));
        }

        // A service that forgets everything once all are in step gets it all back.
        if (Roll(3) == 0) {
            server.Inject(Dev::Fault::ForgetFiles, "GetDirectoryListing");
            SyncAllChecked();
            ASSERT_EQ(Stored(), scenes);
            ASSERT_EQ(phone.Scenes(), scenes);
        }

        TakeTurns(Roll(sceneCount));
        SyncAllChecked();
        if (HasFatalFailure())
            return;
    }
}

} // namespace
