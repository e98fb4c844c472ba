/*
 * Drives the development server over HTTP, through the program's own client, to check that it
 * refuses what it should. The fixture starts the program and adds two accounts; Send turns the
 * asynchronous client into a plain call, and Call and UploadAddress build API requests on top of
 * it. One test follows what a guest may do with another account's shares, the other what each
 * injected fault leaves behind.
 */
#include "devserver/DevServer.h"

#include "Platform/HttpClient.h"
#include "support/Editor.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace testing;

namespace {

/// What other tests rely on without noticing when it is missing: that the server refuses.
class DevServerRules : public Program, public Owner {
protected:
    void SetUp() override {
        Start();
        server.AddAccount({"ann", "secret"});
        server.AddAccount({"bob", "hunter"});
    }

    HttpResponse Send(const HttpRequest& request) {
        std::optional<HttpResponse> answer;
        // The callback writes to a local variable by reference, so this function must not return
        // before the answer is in; the wait below sees to that.
        TheHost().Http().Send(request, Bind([&](const HttpResponse& response) { answer = response; }));
        WaitUntil([&] { return answer.has_value(); });
        return *answer;
    }

    // A body that isn't JSON becomes an empty object, so a lookup in the result gives an undefined
    // value instead of failing.
    QJsonValue Call(const QString& token, const QString& name, const QStringList& files) {
        const QJsonObject body{{"files", QJsonArray::fromStringList(files)}};
        return QJsonDocument::fromJson(Send({.method = "POST",
                                             .url = server.Url() + "/api/pvsync/v1/" + name,
                                             .headers = {{"appSession", token.toUtf8()}},
                                             .body = QJsonDocument(body).toJson()})
                                           .body)
            .object();
    }

    QString UploadAddress(const QString& token, const QString& path) {
        // A refusal shows as an empty string, because a missing field or array element converts to
        // one.
        return Call(token, "RequestUploads", {path})["uploadPermissions"][0]["uploadUrl"].toString();
    }

    DevServer server;
};

/// Shares at the top of the guest's listing, or in a folder of their own.
class DevServerShares : public DevServerRules, public WithParamInterface<QString> {};

TEST_P(DevServerShares, ATokenOrAnAddressGrantsOnlyWhatItWasGivenFor) {
    server.ListSharesUnder(GetParam());
    server.PutFile("ann", "Read/a.qmr", "ann's");
    server.ShareFolder("ann", "Read", "bob", Dev::Access::ReadOnly);
    server.ShareFolder("ann", "Write", "bob");
    const QString bob = server.OpenSession("bob");
    // The guest sees the owner's files under the owner's key, for example "Shared With
    // Me/<key>/Read/a.qmr", or without the first part when the shares are at the top.
    const QString anns = (GetParam().isEmpty() ? "" : GetParam() + '/') + server.UserKey("ann") + '/';
    const QJsonObject listed =
        QJsonDocument::fromJson(Send({.url = server.Url() + "/api/pvsync/v1/GetDirectoryListing",
                                      .headers = {{"appSession", bob.toUtf8()}}})
                                    .body)["directoryListing"]["files"]
            .toObject();
    // The folder "Write" is shared too, but holds no file yet and so adds nothing to the listing.
    EXPECT_THAT(listed.keys(), ElementsAre(anns + "Read/a.qmr"));

    EXPECT_EQ(Call("guessed", "DeleteFiles", {})["errorCode"].toString(), "appsession-unknown-expired");
    // The first path is in a read-only share, the second only begins like the shared "Write", and
    // the third leaves it through "..".
    for (const char* path : {"Read/a.qmr", "Writer/a.qmr", "Write/../a.qmr"})
        EXPECT_EQ(UploadAddress(bob, anns + path), "") << path;
    // The reply is ignored; the list of Ann's files further down shows that Read/a.qmr has
    // survived.
    Call(bob, "DeleteFiles", {anns + "Read/a.qmr"});

    const QString address = UploadAddress(bob, anns + "Write/b.qmr");
    EXPECT_EQ(Send({.method = "PUT", .url = address, .body = "bob's"}).status, 200);
    // The address was granted for one path, so pointing it at another must fail even though the
    // rest of it is unchanged.
    EXPECT_EQ(
        Send({.method = "PUT", .url = QString(address).replace("Write", "Read"), .body = "bob's"}).status,
        403);
    EXPECT_EQ(Send({.url = address}).status, 403);
    EXPECT_THAT(server.Files("ann").keys(), ElementsAre("Read/a.qmr", "Write/b.qmr"));
    // Outside the shares, the same path is the guest's own.
    EXPECT_NE(UploadAddress(bob, "Write/b.qmr"), "");
}

INSTANTIATE_TEST_SUITE_P(AtTheTopOrInAFolder, DevServerShares, Values("", "Shared With Me"));

TEST_F(DevServerRules, OfTheFaultsOnlyALostReplyLeavesAnUploadStored) {
    const QString address = UploadAddress(server.OpenSession("ann"), "a.qmr");
    // LoseReply has to come last: it stores the file, which would then still be there when the
    // other faults are checked for leaving nothing.
    for (const Dev::Fault fault : {Dev::Fault::Fail, Dev::Fault::Cut, Dev::Fault::LoseReply}) {
        server.Inject(fault, "PUT /files");
        EXPECT_FALSE(Send({.method = "PUT", .url = address, .body = "scene"}).Succeeded());
        EXPECT_EQ(server.Files("ann").contains("a.qmr"), fault == Dev::Fault::LoseReply);
    }
}

} // namespace
