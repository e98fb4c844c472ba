/*
 * Exercises the HTTP client against loopback servers, so the answers, broken ones included, come
 * from handlers in the tests themselves. A test registers its handlers, calls Start for the base
 * URL and then sends requests. Fetch makes the callback-based client look synchronous by running
 * the host until the answer arrives.
 */
#include "Platform/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <gmock/gmock.h>

#include <atomic>

namespace {

class Http : public testing::Test {
protected:
    // The callback writes to a local by reference, which holds because Fetch waits for it before
    // returning. The check before the wait demands that Send never answers from inside the call,
    // even for a URL it can reject at once.
    HttpResponse Fetch(const HttpRequest& request) {
        std::optional<HttpResponse> answer;
        host.Http().Send(request, host.Bind([&](const HttpResponse& response) { answer = response; }));
        EXPECT_FALSE(answer);
        host.WaitUntil([&] { return answer.has_value(); });
        return answer.value();
    }

    TestHost host;
    LoopbackServer server;
};

TEST_F(Http, OnlyAWhole2xxAnswerIsSuccessAndAnErrorKeepsItsBody) {
    server.http.Put("/echo", [](const auto& request, auto& response) {
        response.set_content(request.get_header_value("X-Key") + request.body, "text/plain");
    });
    server.http.Get("/refused", [](const auto&, auto& response) {
        response.status = 403;
        response.set_content("no entry", "text/plain");
    });
    server.http.Get("/cut", [](const auto&, auto& response) {
        // Announces 1000 bytes but delivers 4 and gives up, so the transfer breaks off after the
        // headers have gone out.
        response.set_content_provider(1000, "text/plain", [](size_t, size_t, auto& sink) {
            sink.write("part", 4);
            return false;
        });
    });
    const QString base = server.Start();

    const auto echo =
        Fetch({.method = "PUT", .url = base + "/echo", .headers = {{"X-Key", "k"}}, .body = "v"});
    EXPECT_TRUE(echo.Succeeded());
    EXPECT_EQ(echo.body, "kv");

    const auto refused = Fetch({.url = base + "/refused"});
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.body, "no entry");

    for (const QString& url : {base + "/cut", QString("file:///etc/hostname"), QString("data:,x"), QString()})
        EXPECT_FALSE(Fetch({.url = url}).Succeeded()) << qPrintable(url);
}

TEST_F(Http, HeadersNeverFollowARedirectToAnotherServer) {
    std::atomic<int> visits = 0;
    LoopbackServer other;
    other.http.Get("/", [&](const auto&, auto&) { ++visits; });
    const std::string elsewhere = other.Start().toStdString() + "/";
    server.http.Get("/", [elsewhere](const auto&, auto& response) { response.set_redirect(elsewhere); });
    const QString base = server.Start();

    // The header makes the redirect fail before the other server is visited; the same request
    // without headers follows it. The visit count is checked in between because the last fetch
    // raises it.
    EXPECT_FALSE(Fetch({.url = base, .headers = {{"X-Token", "secret"}}}).Succeeded());
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(Fetch({.url = base}).Succeeded());
}

TEST_F(Http, AnAbortedRequestNeverCallsBack) {
    const QString base = server.Start();
    for (const QString& url : {base, QString("nonsense")})
        host.Http().Send({.url = url}, host.Bind([](const HttpResponse&) { ADD_FAILURE(); })).Abort();
    // Running the loop for one more request gives a wrongly surviving callback time to fire. No
    // handler is registered, hence 404.
    EXPECT_EQ(Fetch({.url = base}).status, 404);
}

} // namespace
