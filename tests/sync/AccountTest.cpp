/*
 * Drives the account menu and its dialogs against a development server that runs inside the test.
 * The fixture registers one user, points both base addresses at the server and starts the program.
 * Tests then sign in and out through the menu, while `server.Answer` and `server.Inject` replace
 * or hold up replies. They compare three things: what the dialog shows, what the client believes,
 * and which requests and sessions the server has seen.
 */
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Launch/LaunchAccount.h"
#include "Launch/LaunchScreen.h"
#include "Platform/SafeFile.h"
#include "Sync/QMRAccount.h"
#include "devserver/DevServer.h"
#include "support/Editor.h"

#include <QDirIterator>

using testing::IsEmpty;

namespace {

class Account : public Program {
protected:
    void SetUp() override {
        server.AddAccount({"ann", "tiger lily", "Ann", "Lee"});
        SetSetting("apiBaseUrl", server.Url());
        SetSetting("wwwBaseUrl", server.Url());
        Start();
    }

    QMRAccount& Client() { return *Doc().qmrAccount; }

    // Closes whatever dialog the previous step left, so the helpers built on this can follow one
    // another.
    void ChooseInMenu(const QString& row) {
        Do([&] { Doc().CloseDialog(); });
        Do([&] { Doc().launchScreen->launchAccount->PreAction(); });
        Settle();
        Choose(row);
    }
    // Waits for the call to end, then lets the program settle, so that the dialog it brings up can
    // be checked.
    void AwaitReply() {
        WaitUntil([&] { return !Client().IsAPIRunning(); });
        Settle();
    }
    void SubmitSignIn(const QString& name = "ann", const QString& password = "tiger lily") {
        ChooseInMenu("Sign In...");
        Type(name + '\n' + password + '\n');
    }
    void SignIn(const QString& name = "ann", const QString& password = "tiger lily") {
        SubmitSignIn(name, password);
        AwaitReply();
    }
    void SignOut() {
        ChooseInMenu("Sign Out");
        AwaitReply();
    }

    DevServer server;
};

TEST_F(Account, AWrongPasswordBringsTheFormBackReadyForAnotherTry) {
    SignIn("ann", "guess");
    EXPECT_EQ(DialogTitle(), "Sign In");
    EXPECT_TRUE(Shows("Wrong username or password."));
    EXPECT_FALSE(Client().IsSignedIn());
    KeepScreenshot("SignInAgain");

    // Only the password is typed, so the form must have kept the name and be ready for input in
    // the password field.
    Type("tiger lily");
    Choose("Sign In");
    AwaitReply();
    EXPECT_EQ(DialogTitle(), "Signed In");
    EXPECT_EQ(Doc().preferences->GetFullName(), "Ann Lee");
    EXPECT_FALSE(Doc().screen->IsSpinnerShown());
}

TEST_F(Account, TheTokenSurvivesARestartAndIsReadableNowhere) {
    SignIn();
    const QString token = Client().SessionToken();
    ASSERT_FALSE(token.isEmpty());

    // Gathers what a report could carry, and then every file below the home folder, hidden ones
    // included.
    QString everything = Doc().logging->History() + Doc().stackTrace->CompileStackReport() +
                         Doc().preferences->PrintForReport();
    for (QDirIterator file(HomePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();)
        everything += SafeFile::Read(file.next()).value();
    EXPECT_FALSE(everything.contains(token));
    EXPECT_FALSE(everything.contains("tiger lily"));

    // After this restart the token can only come from what was stored, and the logout request must
    // carry it.
    Start();
    SignOut();
    EXPECT_EQ(server.Requests("GET /api/account/v1/User/Logout").value(0).Header("appSession"), token);
    EXPECT_EQ(DialogTitle(), "Signed Out");
    EXPECT_FALSE(Client().IsSignedIn());
    EXPECT_EQ(server.SessionCount(), 0);
}

TEST_F(Account, AFailedSignOutKeepsTheToken) {
    SignIn();
    // A connection cut off within a good body, an error status, a body that is not JSON, and JSON
    // that is not an object.
    const std::pair<Dev::Reply, const char*> failures[] = {
        {{.body = "{\"fine\": true}", .cut = true}, "Unable to contact server. Are you on the internet?"},
        {{.status = 500, .body = "{}"}, "HTTP 500"},
        {{.body = "<html>"}, "Couldn't decode data from server"},
        {{.body = "null"}, "Couldn't decode data from server"},
    };
    for (const auto& [reply, detail] : failures) {
        server.Answer("Logout", reply);
        SignOut();
        EXPECT_EQ(DialogTitle(), "Web Service Error");
        EXPECT_TRUE(Shows(detail)) << detail;
        // An assertion, since the next round can only sign out if this one left the user signed
        // in.
        ASSERT_TRUE(Client().IsSignedIn()) << detail;
    }
}

TEST_F(Account, ACallTimesOutAndDropsOthersMeanwhile) {
    server.Inject(Dev::Fault::Stall, "Login");
    SubmitSignIn();
    // The first call must have reached the server before the second is tried, or the test would
    // not show that the second is dropped.
    WaitUntil([&] { return !server.Requests("Login").isEmpty(); });
    EXPECT_TRUE(Doc().screen->IsSpinnerShown());
    SubmitSignIn();

    Wait(10'000);
    EXPECT_TRUE(Shows("Connection timed out."));
    EXPECT_FALSE(Doc().screen->IsSpinnerShown());
    server.Release();
    // The held login now succeeds at the server and opens a session there. The client has given up
    // on that call, so the late reply must not sign it in.
    WaitUntil([&] { return server.SessionCount() == 1; });
    EXPECT_EQ(server.Requests("Login").size(), 1);
    EXPECT_FALSE(Client().IsSignedIn());
}

TEST_F(Account, ADeadTokenOrASuspensionSignsOut) {
    const std::pair<Dev::Reply, const char*> replies[] = {
        {Dev::Reply::Error("appsession-unknown-expired", "", 401), "Signed Out"},
        {Dev::Reply::Json({{"accountStatus", "suspended"}}), "Account Suspended"},
    };
    // The first reply fails by its HTTP status, the second by a field in its body. Both must end
    // the session on the server as well, which also gives the next round a fresh start.
    for (const auto& [reply, title] : replies) {
        SignIn();
        server.Answer("ResetPassword", reply);
        Do([&] { Client().ResetPassword(); });
        Type("ann\n");
        AwaitReply();
        EXPECT_EQ(DialogTitle(), title);
        EXPECT_FALSE(Client().IsSignedIn());
        EXPECT_EQ(server.SessionCount(), 0);
    }
}

TEST_F(Account, SigningOutOfADeadSessionAsksTheServiceOnce) {
    SignIn();
    server.ExpireSessions();
    // Clears the login from the record. The logout itself then meets the dead session, and that
    // must not set off another logout.
    server.ForgetRequests();
    SignOut();
    EXPECT_EQ(server.Requests("User/Logout").size(), 1);
    EXPECT_FALSE(Client().IsSignedIn());
    EXPECT_EQ(DialogTitle(), "Signed Out");
}

TEST_F(Account, AnUnvalidatedAccountGetsNoTokenUntilItIsActive) {
    // The reply carries a token along with the status, and the client must ignore it.
    server.Answer("Login", Dev::Reply::Json({{"accountStatus", "unvalidated"}, {"appSession", "early"}}));
    SignIn();
    EXPECT_EQ(DialogTitle(), "Account Unvalidated");
    EXPECT_FALSE(Client().IsSignedIn());

    // The prepared reply served one request only, so this login gets the server's ordinary answer.
    SignIn();
    EXPECT_TRUE(Client().IsSignedIn());
}

TEST_F(Account, ANewTokenNeverInheritsTheLastUsersKeyNorMakesUpANewOneForTheSameUser) {
    SignIn();
    EXPECT_EQ(Doc().preferences->Get(Pref::userKey), server.UserKey("ann"));

    const QJsonObject withoutLastName{{"firstName", "Bo"}, {"userKey", "bo-key"}};
    // No reply here has both names, so the stored full name stays Ann's. Only the first brings a
    // key.
    const std::pair<const char*, QJsonObject> signIns[] = {
        {"bo", withoutLastName}, {"bo", {}}, {"cy", {}}, {" BO", {}}};
    QStringList keys;
    for (const auto& [name, user] : signIns) {
        SignOut();
        server.Answer("Login", Dev::Reply::Json({{"appSession", "token"}, {"userInfo", user}}));
        SignIn(name);
        // The key is read after a restart, so it must have been stored and not just held in
        // memory.
        Start();
        keys << Doc().preferences->Get(Pref::userKey);
        EXPECT_EQ(Doc().preferences->GetFullName(), "Ann Lee");
    }
    EXPECT_EQ(keys[0], "bo-key");
    // Without a key from the service the program makes one up. Bo's differs from the earlier
    // "bo-key", cy's differs from bo's, and " BO" gets bo's again, so spaces and case in the name
    // do not count.
    EXPECT_NE(keys[1], keys[0]);
    EXPECT_NE(keys[2], keys[1]);
    EXPECT_EQ(keys[3], keys[1]);
}

TEST_F(Account, ResetsAPasswordAndRegistersOnTheWebSite) {
    ChooseInMenu("Reset Password...");
    Type("nobody@example.org");
    Choose("Reset");
    AwaitReply();
    // `value(0)` yields an empty request if none was sent, so the comparison fails without reading
    // out of range.
    EXPECT_EQ(server.Requests("ResetPassword").value(0).Json(),
              (QJsonObject{{"userMulti", "nobody@example.org"}}));
    EXPECT_TRUE(Shows("a password reset link has been emailed"));

    ChooseInMenu("Register...");
    // Leaving the question with Escape must open no page; only the button of the same name does.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_THAT(TheHost().openedUrls, IsEmpty());
    ChooseInMenu("Register...");
    Choose("Register...");
    EXPECT_EQ(TheHost().openedUrls, QList{QUrl(server.Url() + "/register.html")});
}

} // namespace
