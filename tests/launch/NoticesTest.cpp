/*
 * Checks the notices that come up by themselves on the home screen: developer alerts, available
 * updates, error reports and the change log. The tests put pages on a test server, make requests
 * fail or stall, and skip the clock forward so that checks fall due. Much of this concerns order,
 * since one notice has to wait until the one before it is answered. The alert page's parser and
 * the change log's filter are also called directly with small inputs.
 */
#include "Core/Preferences.h"
#include "Launch/DeveloperAlertPage.h"
#include "Launch/LaunchAbout.h"
#include "Sync/Sync.h"
#include "launch/SupportFixture.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// Both are in milliseconds, the unit that SkipTime is given: 16 * minute is 960'000.
constexpr qint64 minute = 60'000;
constexpr qint64 hour = 60 * minute;

class Notices : public WithServices {
protected:
    /// Lets that much time go by, and then the checks of one second.
    void Idle(qint64 milliseconds) {
        TheHost().SkipTime(milliseconds);
        // Slightly more than a second, so that at least one of the checks made each second falls
        // within it.
        Wait(1100);
    }
    // For exchanges that should show nothing and therefore offer no dialog to wait for. The alert
    // ceases to be due once its check has been dealt with, so a test can then claim that nothing
    // appeared.
    void AwaitAlertPage() {
        WaitUntil([&] { return !Doc().preferences->IsTimeForAlert(); });
    }
};

TEST(DeveloperAlertPage, KeepsWhatIsNewAndConcernsThisVersion) {
    // A line reads number|version|text. Against version 2.1.5 and a seen number of 7, number 8 is
    // new, while 7 is not. Number 9 is hidden because 2.1.4 is older than the running version, yet
    // it still counts as the highest. 8.9 is cut to 8, "always" is shown without a number, and
    // 1e300 is held at the largest int. Comments and lines with too many or too few fields count
    // as 0.
    const struct {
        const char* line;
        bool shown;
        int highest;
    } cases[] = {
        {"8|2.1.5|new", true, 8},
        {"8.9|3|for a later version too", true, 8},
        {"7|2.1.5|seen", false, 7},
        {"9|2.1.4|fixed since", false, 9},
        {"always|2.1.5|unnumbered", true, 0},
        {"#8|2.1.5|comment", false, 0},
        {"8|2.1.5|too|many", false, 0},
        {"8|9|", false, 0},
        {"ETA|Friday", false, 0},
        {"1e300|1.0.0|huge", false, std::numeric_limits<int>::max()},
    };
    for (const auto& [line, shown, highest] : cases) {
        const DeveloperAlertPage page({line}, "2.1.5", /*seenTacho=*/7);
        EXPECT_EQ(page.HasAlerts(), shown) << line;
        EXPECT_EQ(page.HighestTacho(), highest) << line;
    }
}

TEST_F(Notices, ADeveloperAlertIsRetriedAfterAFailureAndShownOnce) {
    // %%BUG%% and %%IT%% are filled in to suit the alerts: "We found %%BUG%%and" becomes "We found
    // a bug and", so the replacement brings its own space. The second alert names Android and is
    // left out on this iOS tablet.
    server.SetAlertPage("HEADER|We found %%BUG%%and will fix %%IT%%.\n1|99.0.0|Walls <b>wobble</b>\n"
                        "2|99.0.0|Android only\nFOOTER|Expected:\nETA|Friday\n");
    server.Inject(Dev::Fault::Fail, "pvalert");
    Start(Device::Tablet("IOS"));
    Idle(16 * minute);
    WaitUntil([&] { return server.Requests("pvalert").size() == 1; });
    Idle(minute);
    AwaitDialog("Developer Alert");
    EXPECT_THAT(PageText(), AllOf(HasSubstr("We found a bug and will fix it."), HasSubstr("Walls wobble"),
                                  HasSubstr("Expected:\nFriday"), Not(HasSubstr("Android"))));
    Choose("OK");

    Idle(6 * hour + minute);
    AwaitAlertPage();
    // The three requests are the failed one, its retry within about a minute, and the one made
    // after more than six hours. The last fetches the same page, whose alert was already shown, so
    // no dialog follows.
    EXPECT_EQ(server.Requests("pvalert").size(), 3);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(Notices, AnUpdateCheckDueWithTheAlertWaitsForItsAnswer) {
    server.SetAlertPage("1|99.0.0|Walls wobble\n");
    server.SetVersion("99.0.0");
    server.Inject(Dev::Fault::Stall, "pvalert");
    Start();
    const auto bothDue = [&] {
        Doc().preferences->Set(Pref::nextAlertCheck, 0);
        Doc().preferences->Set(Pref::nextUpdateCheck, 0);
    };
    bothDue();
    // The alert request is held back by the server meanwhile. An update is available too, but it
    // must not appear before the alert's answer is known.
    Wait(6000);
    WaitUntil([&] { return server.Requests("pvalert").size() == 1; });
    EXPECT_EQ(DialogTitle(), "");
    server.Release();
    AwaitDialog("Developer Alert");
    Choose("OK");
    Wait(1100);
    AwaitDialog("Update Available!");
    Choose("Ignore");

    // A page that never answers is waited for no longer than a minute.
    server.Inject(Dev::Fault::Stall, "pvalert", 5);
    bothDue();
    // The request goes out somewhere in the first of these minutes, so by the end of the second it
    // has certainly been waiting for a full one.
    Idle(minute);
    Idle(minute);
    AwaitDialog("Update Available!");
    server.Heal();
    server.Release();
}

TEST_F(Notices, AnAlertArrivingDuringACheckTheUserAskedForWaitsForItsAnswer) {
    server.SetVersion("99.0.0");
    Start();
    const struct {
        bool versionFails;
        const char* answer;
        const char* button;
    } cases[] = {{false, "Update Available!", "Ignore"}, {true, "Network Error", "OK"}};
    // Serves as the alert's number and as the count of requests expected so far. It has to rise
    // with each round, because an alert with a number already seen would not be shown again.
    int tacho = 0;
    for (const auto& [versionFails, answer, button] : cases) {
        server.SetAlertPage(QString("%1|99.0.0|Walls wobble\n").arg(++tacho));
        server.Inject(Dev::Fault::Stall, "pvalert");
        // In the first case both answers are held and let go together; in the second the version
        // request fails, which produces the error dialog instead.
        server.Inject(versionFails ? Dev::Fault::Fail : Dev::Fault::Stall, "pvversion");
        Doc().preferences->Set(Pref::nextAlertCheck, 0);
        Idle(minute);
        WaitUntil([&] { return server.Requests("pvalert").size() == tacho; });
        Use("About / Support", {"Check For Update"});
        WaitUntil([&] { return server.Requests("pvversion").size() == tacho; });
        server.Release();

        AwaitDialog(answer);
        // Long enough for two of the checks made each second, either of which could wrongly put
        // the alert over the answer.
        Wait(2100);
        EXPECT_EQ(DialogTitle(), answer);
        Choose(button);
        Wait(1100);
        AwaitDialog("Developer Alert");
        EXPECT_THAT(PageText(), HasSubstr("Walls wobble"));
        Choose("OK");
    }
}

TEST_F(Notices, OnlyANewerVersionIsAnnounced) {
    Start();
    // None of these may be announced: the running version itself, an older one, one with markup in
    // it, and "99.0", which is turned down although "99.0.0" is announced in other tests.
    for (const QString& page :
         {Document::VersionInfo(), QString("99.0"), QString("<a>.99.0"), QString("0.9.9")}) {
        server.SetVersion(page);
        Use("About / Support", {"Check For Update"});
        WaitUntil([&] { return DialogTitle() != "Update"; });
        EXPECT_EQ(DialogTitle(), "") << qPrintable(page);
    }

    const QString patched = Document::PrintableVersionInfo() + ".999";
    // The line break at the end of the page must not find its way into the message.
    server.SetVersion(patched + "\n");
    Use("About / Support", {"Check For Update"});
    AwaitDialog("Update Available!");
    EXPECT_TRUE(Shows("There's a Plotvane " + patched + " update available"));
    KeepScreenshot("UpdateAvailable");
    Choose("Go to website...");
    EXPECT_EQ(TheHost().openedUrls, QList{QUrl(server.Url() + "/plotvane-download.html")});
}

TEST_F(Notices, ACancelledUpdateCheckStaysSilentAndAFailedOneSaysSo) {
    Start();
    server.SetVersion("99.0.0");
    server.Inject(Dev::Fault::Stall, "pvversion");
    Use("About / Support", {"Check For Update"});
    // Cancelling before the request has reached the server would leave no late reply to ignore.
    WaitUntil([&] { return !server.Requests("pvversion").isEmpty(); });
    Choose("Cancel");
    server.Release();
    // Another exchange gives the cancelled reply its chance to arrive.
    Idle(16 * minute);
    AwaitAlertPage();
    EXPECT_EQ(DialogTitle(), "");

    server.Inject(Dev::Fault::Fail, "pvversion");
    Use("About / Support", {"Check For Update"});
    AwaitDialog("Network Error");
}

TEST_F(Notices, ADeviceChecksItsOwnVersionPageOnceADay) {
    server.SetVersion("99.0.0");
    Start(Device::Tablet("IOS"));
    // 23 hours after the start no update is announced; two more take the total past a day, and the
    // check is made. The single request counted below shows that nothing was asked earlier.
    Idle(23 * hour);
    AwaitAlertPage();
    EXPECT_EQ(DialogTitle(), "");
    Idle(2 * hour);
    AwaitDialog("Update Available!");
    EXPECT_EQ(server.Requests("pvversionios.html").size(), 1);
    Choose("OK");
    Idle(hour);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(Notices, WithoutAnAddressAnIdleHomeScreenShowsAndWritesNothing) {
    SetSetting("wwwBaseUrl", "");
    Start();
    // Lets the start finish its own writing first. After that the file is removed, so its return
    // within the 48 hours would betray a write.
    Idle(minute);
    const QString file = HomePath("Settings/") + Preferences::preferencesFilename;
    ASSERT_TRUE(QFile::remove(file));
    Idle(48 * hour);
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Notices, PendingNoticesComeOneAfterTheOtherAndOnce) {
    Start();
    Idle(minute);
    EXPECT_EQ(DialogTitle(), "") << "a first start shows no change log";

    // Three notices are made pending at the same moment, and the list below fixes the order in
    // which they must come. The wait after the last one shows that none is repeated.
    Doc().preferences->preferenceStoreReset = true;
    Doc().sync->syncDatabaseReset = true;
    Doc().preferences->Set(Pref::changeLogLength, 1);
    const QStringList titles{"Internal Error", "Sync Problem",
                             "Plotvane Version " + Document::PrintableVersionInfo()};
    for (const QString& title : titles) {
        Wait(2100);
        ASSERT_EQ(DialogTitle(), title);
        Choose("OK");
    }
    Wait(2100);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(Notices, TheChangeLogLeavesOutOtherSystemsOnIOS) {
    Start(Device::Phone("IOS"));
    // The line that names Android goes, and so do the empty lines. The two that remain are joined
    // by "\r\n" with nothing after the last.
    EXPECT_EQ(Doc().launchScreen->launchAbout->CleanPlatformInfo("one\n\nFaster on Android\ntwo\n"),
              "one\r\ntwo");
}

} // namespace
