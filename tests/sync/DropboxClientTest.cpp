#include "Sync/Dropbox/DropboxClient.h"

#include "support/Editor.h"
#include "sync/DropboxStandIn.h"

using namespace testing;
using Dev::Fields;
using Dev::Reply;

namespace {

TEST(OAuth, SignsTheExampleOfTheStandard) {
    // RFC 5849, section 1.2.
    const QByteArray header = OAuthHelper::buildHeader(
        {"GET", "http://photos.example.net/photos", {{"file", "vacation.jpg"}, {"size", "original"}}},
        {{"dpf43f3p2l4k3l03", "kd94hf93k423kf44"}, {"nnch734d00sl2jdk", "pfkkdhi9sl3r4s00"}},
        {"chapoH", "137131202"});
    // The request's own parameters are covered by the signature but must not be repeated in the
    // header, hence the check for "vacation".
    EXPECT_THAT(header.toStdString(),
                AllOf(StartsWith("OAuth "), Not(HasSubstr("vacation")),
                      HasSubstr(R"(oauth_signature="MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D")")));

    const auto sign = [](const QString& method) {
        // The signature is the last parameter that buildParams returns. For PLAINTEXT it is just
        // the two secrets joined by "&"; a method that isn't supported throws.
        return OAuthHelper::buildParams({}, {{"k", "one"}, {"t", "two"}, method}, {}).last().second;
    };
    EXPECT_EQ(sign("PLAINTEXT"), "one&two");
    EXPECT_THROW(sign("RSA-SHA1"), std::invalid_argument);
}

TEST(OAuth, ReadsATokenOnlyWithBothHalves) {
    // The secret comes first here, so the order of the fields doesn't matter, and "%2B" has to be
    // decoded to "+". A token without its secret gives no value.
    EXPECT_EQ(OAuthHelper::getTokenFromResponse("oauth_token_secret=s%2B&oauth_token=k").value().secret,
              "s+");
    EXPECT_FALSE(OAuthHelper::getTokenFromResponse("oauth_token=k"));
}

class DropboxApi : public Program, public Owner {
protected:
    using Operation = std::function<DropboxClient::Request()>;

    void SetUp() override {
        server.Configure(*this);
        Start();
        client =
            std::make_unique<DropboxClient>(TheHost(), DropboxConfig(*Doc().settings, DropboxStandIn::token));
        // Listens to results and faults of the topics from 0 to CommitChunkedUpload. A topic added
        // after that one would go unheard, and Perform would wait in vain for its events.
        for (int topic = 0; topic <= int(DropboxTopic::CommitChunkedUpload); ++topic) {
            for (const bool fault : {false, true})
                client->AddEventListener({DropboxTopic(topic), fault},
                                         Bind([this](const DropboxEvent& event) { events << event; }));
        }
    }

    /// The names of the events up to the one that ends the request.
    QStringList Perform(const Operation& operation) {
        // What earlier requests left is dropped first; an old final event would end the wait at
        // once.
        events.clear();
        server.ForgetRequests();
        Do(operation);
        // A status report or a finished chunk may be followed by more events, so neither ends the
        // wait. Any other event does.
        WaitUntil([&] {
            return !events.isEmpty() && !events.last().As<DropboxStatusReport>() &&
                   !events.last().As<ChunkedUpload>();
        });
        QStringList names;
        for (const DropboxEvent& event : events)
            names << event.type.Name().remove("DropboxEvent_");
        return names;
    }

    template <class Model>
    Model Decoded(const QByteArray& reply, const Operation& operation) {
        server.Answer("", {.body = reply});
        Perform(operation);
        // Throws if the last event holds another type, for instance because the reply ended in a
        // fault, and so fails the test.
        return std::get<Model>(events.last().resultObject);
    }

    // Members are destroyed in reverse order, so the client is gone before the server it talks to.
    DropboxStandIn server;
    std::unique_ptr<DropboxClient> client;
    QList<DropboxEvent> events;
};

TEST_F(DropboxApi, EveryOperationSendsItsSignedRequest) {
    // Holds characters that are easily encoded wrongly, among them a literal "%20" that must
    // arrive as those three characters and not as a space.
    const QString odd = "A~é/b?c #&+%20*:'(1).qmr";
    DropboxClient& api = *client;
    // The parameters are compared as a whole, so an extra or missing one fails too. Some rows pin
    // down when a parameter is left out: a copy reference replaces from_path, and a search limit
    // of 0 is not sent, whereas metadata does send a file_limit of 0.
    const struct {
        Operation operation;
        QString topic;
        QString line;
        Fields parameters;
    } cases[] = {
        {[&] { return api.accountInfo(); }, "AccountInfo", "GET /1/account/info", {}},
        {[&] { return api.fileCopy("a", odd); },
         "FileCopy",
         "POST /1/fileops/copy",
         {{"root", "dropbox"}, {"from_path", "a"}, {"to_path", odd}}},
        {[&] { return api.fileCopy("a", "b", "sandbox", "ref"); },
         "FileCopy",
         "POST /1/fileops/copy",
         {{"root", "sandbox"}, {"from_copy_ref", "ref"}, {"to_path", "b"}}},
        {[&] { return api.fileCreateFolder("a"); },
         "FileCreateFolder",
         "POST /1/fileops/create_folder",
         {{"root", "dropbox"}, {"path", "a"}}},
        {[&] { return api.metadata(odd, 0, "", true); },
         "Metadata",
         "GET /1/metadata/dropbox/" + odd,
         {{"file_limit", "0"}, {"hash", ""}, {"list", "true"}}},
        {[&] { return api.thumbnails("a"); }, "Thumbnails", "GET /1/thumbnails/dropbox/a", {{"size", ""}}},
        {[&] { return api.getFile("a", odd); }, "GetFile", "GET /1/files/dropbox/a", {{"rev", odd}}},
        {[&] { return api.putFile("a", "b", "x", {.overwrite = false, .parent_rev = "7"}); },
         "PutFile",
         "POST /1/files_put/dropbox/a/b",
         {{"overwrite", "false"}, {"parent_rev", "7"}}},
        {[&] { return api.revisions("a"); }, "Revision", "GET /1/revisions/dropbox/a", {}},
        {[&] { return api.restore("a", "7", "de"); },
         "Restore",
         "POST /1/restore/dropbox/a",
         {{"rev", "7"}, {"locale", "de"}}},
        {[&] { return api.search("a", "bar"); },
         "Search",
         "POST /1/search/dropbox/a",
         {{"query", "bar"}, {"file_limit", "1000"}}},
        {[&] { return api.search("a", "bar", 0, true); },
         "Search",
         "POST /1/search/dropbox/a",
         {{"query", "bar"}, {"include_deleted", "true"}}},
        {[&] { return api.shares("a"); }, "Shares", "GET /1/shares/dropbox/a", {}},
        {[&] { return api.media("a"); }, "Media", "POST /1/media/dropbox/a", {}},
        {[&] { return api.delta("c"); }, "Delta", "POST /1/delta", {{"cursor", "c"}}},
        {[&] { return api.copyRef("a"); }, "CopyRef", "GET /1/copy_ref/dropbox/a", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.line.toStdString());
        EXPECT_TRUE(Perform(each.operation).last().startsWith(each.topic));
        const Dev::Request sent = server.Requests().last();
        EXPECT_EQ(sent.Line(), each.line);
        EXPECT_EQ(DropboxStandIn::Parameters(sent), each.parameters);
    }

    // Comes after the loop because the client signs wrongly from here on.
    api.config.consumerSecret = "another";
    EXPECT_EQ(Perform(cases[0].operation).last(), "AccessTokenFault");
}

TEST_F(DropboxApi, RepliesBecomeModels) {
    const auto account =
        Decoded<AccountInfo>(R"({"uid": 7, "display_name": "Ann", "quota_info": {"quota": 5000000000}})",
                             [&] { return client->accountInfo(); });
    EXPECT_EQ(account.displayName, "Ann");
    // The value doesn't fit in 32 bits.
    EXPECT_EQ(account.quotaInfo_quota, 5'000'000'000);

    const auto revisions = Decoded<std::vector<DropboxFile>>(
        R"([{"is_dir": "true", "contents": [{"is_deleted": 1, "modified": "Sat, 21 Aug 2010 22:31:20 +0100"}]}])",
        [&] { return client->revisions("a"); });
    // Booleans are also accepted as the string "true" and the number 1.
    EXPECT_TRUE(revisions.at(0).isDir);
    EXPECT_TRUE(revisions.at(0).contents.at(0).isDeleted);
    // The offset counts: 22:31:20 +0100 is 21:31:20 UTC.
    EXPECT_EQ(revisions.at(0).contents.at(0).modified.toSecsSinceEpoch(), 1282426280);

    const auto delta =
        Decoded<Delta>(R"({"has_more": true, "entries": [["/a", {"path": "/A"}], ["/b", null]]})",
                       [&] { return client->delta(); });
    EXPECT_TRUE(delta.has_more);
    // The path comes from the metadata, "/A", and not from the lower-case key beside it. An entry
    // with null instead of metadata stands for a deletion.
    EXPECT_EQ(delta.entries.at(0).path, "/A");
    EXPECT_TRUE(delta.entries.at(1).isDeleted);
}

TEST_F(DropboxApi, EveryBadReplyEndsInAFault) {
    // A bad status still reports a result before the fault, while a body that can't be turned into
    // an account gives the fault alone. JSON that parses but lacks fields counts as bad too.
    const std::pair<Reply, QStringList> cases[] = {
        {{.status = 500}, {"AccountInfoResult", "AccountInfoFault"}},
        {{.status = 304}, {"AccountInfoResult", "AccountInfoFault"}},
        {{.body = ""}, {"AccountInfoFault"}},
        {{.body = "<html>"}, {"AccountInfoFault"}},
        {{.body = R"({"uid": 7})"}, {"AccountInfoFault"}},
        {{.body = "{}", .cut = true}, {"ConnectionFault"}},
    };
    for (const auto& [reply, expected] : cases) {
        server.Answer("", reply);
        EXPECT_EQ(Perform([&] { return client->accountInfo(); }), expected);
    }
}

TEST_F(DropboxApi, AnUploadInChunksResendsWhatFailsAndIsCommittedOnlyWhenWhole) {
    const auto upload = [&](const QString& name, const QByteArray& data) {
        // With chunks of 4 bytes, "123456789" goes out as "1234", "5678" and "9".
        return Perform(
            [&] { return client->chunkedUpload("a", name, data, /*retryCount=*/1, /*chunkedSize=*/4); });
    };
    server.Answer("chunked", Reply::Json({{"upload_id", "id+1"}}));
    // The first chunk gets the answer above. The second meets both 503 replies, on its first try
    // and on its only retry, so the upload gives up after one chunk result and nothing is
    // committed.
    server.Answer("chunked", {.status = 503}, 2);
    EXPECT_THAT(upload("lost", "123456789"), ElementsAre("ChunkedUploadResult", "ChunkedUploadFault"));
    EXPECT_THAT(server.Requests("commit"), IsEmpty());

    // The server has kept the first chunk although its reply is lost. The client sends it again,
    // and the file must still come out without doubled bytes.
    server.LoseReply("chunked");
    EXPECT_THAT(upload("b.qmr", "123456789"),
                ElementsAre("ChunkedUploadResult", "ChunkedUploadResult", "ChunkedUploadResult",
                            "CommitChunkedUploadResult"));
    EXPECT_EQ(server.Files().value("a/b.qmr"), "123456789");
    EXPECT_EQ(server.Requests("PUT").last().Header("Content-Type"), "application/qmr");

    // No data means no chunk, so there is no upload id to commit with.
    EXPECT_THAT(upload("empty", ""), ElementsAre("CommitChunkedUploadResult"));
    EXPECT_FALSE(server.Requests().last().Form().contains("upload_id"));
}

} // namespace
