#include "sync/SyncDevice.h"

#include "Core/Preferences.h"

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
}

/// Rounds of random work and failing runs, each followed by undisturbed runs. In a round, most scenes are
/// touched by one device only, and must end as that one left them; the rest are fought over.
class Chaos : public TwoDevices {
protected:
    static constexpr int sceneCount = 8;
    static constexpr int contestedCount = 2;

    int Roll(int sides) { return static_cast<int>(random() % sides); }
    static QString Name(int scene) { return QString("Act %1/Scene %2.qmr").arg(scene % 3).arg(scene); }

    void Work(SyncDevice& device, int scene) {
        if (Roll(4) == 0) {
            device.Remove(Name(scene));
            expected.remove(Name(scene));
            return;
        }
        // Mostly of one size, and on clocks that are far from the service's in either direction.
        now += 2;
        const QByteArray content = QByteArray::number(now).repeated(Roll(4) == 0 ? 1500 : 10);
        device.Write(Name(scene), content, now + (&device == &laptop ? -5001 : 5001));
        expected[Name(scene)] = content;
        everWritten << content;
    }

    void DisturbedRun(SyncDevice& device) {
        server.SetTime(now += 2);
        server.ForgetRequests();
        const bool cutShort = Roll(3) == 0;
        if (cutShort)
            server.Inject(Dev::Fault::Stall, "GET /files");
        server.FailAtRandom(random(), 0.2);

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

        for (const SceneFiles& scenes : {device.Scenes(), Stored()}) {
            for (const QByteArray& content : scenes)
                ASSERT_TRUE(everWritten.contains(content)) << "A partial file";
        }
    }

    qsizetype Downloads() const { return server.Requests("GET /files").size(); }

    std::mt19937 random{7};
    qint64 now = 1'000'000;
    SceneFiles expected;
    QSet<QByteArray> everWritten{"anchor"};
};

TEST_F(Chaos, TwoDevicesConvergeAndLoseNothingThatOnlyOneChanged) {
    // An empty listing would, rightly, hold back the last deletion.
    laptop.Write("Anchor.qmr", "anchor");
    SyncBoth();
    const std::array devices{&laptop, &tablet};

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int owners = Roll(1 << sceneCount);
        for (int step = 0; step < 40; ++step) {
            const int scene = Roll(sceneCount);
            if (Roll(5) < 2)
                DisturbedRun(*devices[Roll(2)]);
            else
                Work(*devices[scene < contestedCount ? Roll(2) : owners >> scene & 1], scene);
        }
        SyncBoth();
        SyncBoth();

        const SceneFiles scenes = laptop.Scenes();
        ASSERT_EQ(tablet.Scenes(), scenes);
        ASSERT_EQ(Stored(), scenes);
        for (int scene = contestedCount; scene < sceneCount; ++scene)
            ASSERT_EQ(scenes[Name(scene)], expected.value(Name(scene))) << scene;
    }
}

} // namespace
