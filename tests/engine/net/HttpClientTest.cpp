/*
 * Runs HttpClient against real loopback servers and checks both what the server received and what
 * the completion was told. Every request test follows one path: script the server, send, then pump
 * poll() until the completion has run or time is up. HttpState reports how the transfer ended and
 * status what the server said, so the two are checked apart. Separate helper servers stand in for
 * a peer that stays silent and for one that can't be connected to.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "tests/engine/net/support/ScriptedHttpServer.h"

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpState;

namespace {

// One client with room for one response. The completion captures this, so an Exchange must stay
// where it is while a request is open.
struct Exchange {
    HttpClient client;
    std::optional<HttpResponse> response;

    void send(const HttpRequest& request) {
        client.send(request, [this](const HttpResponse& r) { response = r; });
    }
    // Polls on the calling thread until a response is there and returns false if none came within
    // max. Five seconds is far beyond the 200 ms timeouts used below, so those end first.
    bool run(std::chrono::milliseconds max = 5s) {
        return nettest::pumpUntil([this] { client.poll(); }, [this] { return response.has_value(); }, max);
    }
};

// Leaves the method at its default, which the tests expect to be POST; a GET has to set it itself.
HttpRequest post(const std::string& url, engine::HttpFields fields = {}) {
    HttpRequest r;
    r.url = url;
    r.fields = std::move(fields);
    return r;
}

TEST(HttpClient, PostsUrlEncodedFieldsInInsertionOrderWithHeaders) {
    nettest::ScriptedHttpServer server;
    // Scripted before sending, because a path without a script is answered with 404.
    server.reply("/game/op", {200, R"({"ok":1})"});
    Exchange ex;
    HttpRequest request = post(server.baseUrl() + "/game/op",
                               {{"zeta", "1"}, {"alpha", "a b&c=d"}, {"mid", "请求"}, {"empty", ""}});
    request.headers = {{"uid", "4294967296"}};
    ex.send(request);
    ASSERT_TRUE(ex.run());

    EXPECT_EQ(ex.response->state, HttpState::Finished);
    EXPECT_EQ(ex.response->status, 200);
    EXPECT_EQ(ex.response->body, R"({"ok":1})");
    const auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // Recorded header names are lower-case, so look-ups must be too.
    EXPECT_EQ(got[0].header("uid"), "4294967296");
    const engine::HttpFields expected = {{"zeta", "1"}, {"alpha", "a b&c=d"}, {"mid", "请求"}, {"empty", ""}};
    EXPECT_EQ(got[0].form, expected);
}

TEST(HttpClient, EmptyFieldsStillPost) {
    nettest::ScriptedHttpServer server;
    server.reply("/x", {200, "{}"});
    Exchange ex;
    ex.send(post(server.baseUrl() + "/x"));
    ASSERT_TRUE(ex.run());
    const auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // No fields means an empty body, but the request must not turn into a GET.
    EXPECT_TRUE(got[0].body.empty());
    EXPECT_FALSE(got[0].hasHeader("uid"));
}

TEST(HttpClient, GetHasNoBody) {
    nettest::ScriptedHttpServer server;
    server.reply("/g", {200, "hello", "text/plain"});
    Exchange ex;
    HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = server.baseUrl() + "/g";
    ex.send(request);
    ASSERT_TRUE(ex.run());
    EXPECT_EQ(ex.response->body, "hello");
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST(HttpClient, ErrorStatusIsStillAFinishedAnswer) {
    nettest::ScriptedHttpServer server;
    server.reply("/e", {500, R"({"header":{"code":500}})"});
    Exchange ex;
    ex.send(post(server.baseUrl() + "/e"));
    ASSERT_TRUE(ex.run());
    // A 500 is an answer like any other: the state stays Finished, the body is kept, and the
    // caller has to look at the status.
    EXPECT_EQ(ex.response->state, HttpState::Finished);
    EXPECT_EQ(ex.response->status, 500);
    EXPECT_EQ(ex.response->body, R"({"header":{"code":500}})");
}

TEST(HttpClient, RefusedConnectionIsATransportError) {
    Exchange ex;
    // Nothing listens on this port, so the connection is refused at once and no timeout is
    // involved.
    ex.send(post("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x"));
    ASSERT_TRUE(ex.run());
    EXPECT_EQ(ex.response->state, HttpState::Error);
    EXPECT_FALSE(ex.response->error.empty());
}

TEST(HttpClient, ServerThatNeverAnswersEndsByTheWholeRequestTimeOut) {
    nettest::SilentServer server;
    Exchange ex;
    HttpRequest request = post(server.baseUrl() + "/x");
    // Covers the whole exchange, connecting included. The server does accept, as the count of 1
    // below confirms, so what runs out is the wait for an answer.
    request.totalTimeout = 200ms;
    ex.send(request);
    ASSERT_TRUE(ex.run());
    EXPECT_EQ(ex.response->state, HttpState::TimedOut);
    EXPECT_EQ(server.accepted(), 1);
}

TEST(HttpClient, OtherProtocolsAreRefused) {
    Exchange ex;
    ex.send(post("file:///etc/passwd"));
    // Even a refused protocol is reported through the completion, so callers have a single place
    // to handle errors.
    ASSERT_TRUE(ex.run());
    EXPECT_EQ(ex.response->state, HttpState::Error);
    // An empty body shows that the local file was not read.
    EXPECT_TRUE(ex.response->body.empty());
}

TEST(HttpClient, HttpsWorksWithTheTrustedAuthorityAndFailsWithout) {
    nettest::ScriptedHttpServer server(/*tls=*/true);
    server.reply("/s", {200, R"({"tls":true})"});
    {
        Exchange ex;
        // The server's certificate is its own authority, so naming that file is enough for
        // verification to pass. It is set before the request is sent.
        ex.client.setOptions({server.caFile()});
        ex.send(post(server.baseUrl() + "/s", {{"k", "v"}}));
        ASSERT_TRUE(ex.run());
        EXPECT_EQ(ex.response->state, HttpState::Finished) << ex.response->error;
        EXPECT_EQ(ex.response->body, R"({"tls":true})");
        EXPECT_EQ(server.requests().at(0).form, (engine::HttpFields{{"k", "v"}}));
    }
    {
        // A separate client with default options: the same server must now fail verification and
        // give a transport error, not a response.
        Exchange untrusted;
        untrusted.send(post(server.baseUrl() + "/s"));
        ASSERT_TRUE(untrusted.run());
        EXPECT_EQ(untrusted.response->state, HttpState::Error);
    }
}

TEST(HttpClient, EachRequestGetsItsOwnCompletionWhenTheyCross) {
    nettest::ScriptedHttpServer server;
    // Atomic because the completion sets it while a server thread reads it.
    std::atomic<bool> fastDone = false;
    // Holds the slow reply back until the fast completion has run. This fixes the order without
    // relying on sleeps, and it works only if both requests are in flight at the same time.
    server.reply("/slow", {200, "slow", "text/plain", 0ms, [&] { return fastDone.load(); }});
    server.reply("/fast", {200, "fast", "text/plain"});
    HttpClient client;
    std::vector<std::string> order;
    std::string slowBody, fastBody;
    client.send(post(server.baseUrl() + "/slow"), [&](const HttpResponse& r) {
        slowBody = r.body;
        order.push_back("slow");
    });
    client.send(post(server.baseUrl() + "/fast"), [&](const HttpResponse& r) {
        fastBody = r.body;
        order.push_back("fast");
        fastDone = true;
    });
    ASSERT_TRUE(nettest::pumpUntil([&] { client.poll(); }, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(slowBody, "slow");
    EXPECT_EQ(fastBody, "fast");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, CompletionMaySendTheNextRequestAndCancelDropsACompletion) {
    nettest::ScriptedHttpServer server;
    server.reply("/a", {200, "a", "text/plain"});
    server.reply("/b", {200, "b", "text/plain"});
    // The delay keeps the answer from arriving before the cancel just below.
    server.reply("/never", {200, "n", "text/plain", 200ms});
    HttpClient client;
    bool cancelledRan = false;
    const auto cancelled =
        client.send(post(server.baseUrl() + "/never"), [&](const HttpResponse&) { cancelledRan = true; });
    EXPECT_TRUE(client.cancel(cancelled));
    // The first cancel already removed the request, so the same id is unknown now.
    EXPECT_FALSE(client.cancel(cancelled));

    std::string second;
    client.send(post(server.baseUrl() + "/a"), [&](const HttpResponse&) {
        // Sends from inside a completion, so the client must accept new requests while it is still
        // delivering an earlier one.
        client.send(post(server.baseUrl() + "/b"), [&](const HttpResponse& r) { second = r.body; });
    });
    ASSERT_TRUE(nettest::pumpUntil([&] { client.poll(); }, [&] { return !second.empty(); }));
    EXPECT_EQ(second, "b");
    EXPECT_FALSE(cancelledRan);
}

TEST(HttpClient, EncodeFormKeepsUnreservedAndEscapesTheRest) {
    // A space becomes %20 and not '+', and '/' becomes %2F, while letters, digits and ~ . - _ pass
    // unchanged.
    EXPECT_EQ(HttpClient::encodeForm({{"a", "1"}, {"b c", "x/y~z.-_"}}), "a=1&b%20c=x%2Fy~z.-_");
    EXPECT_EQ(HttpClient::encodeForm({}), "");
}

}  // namespace

namespace {

TEST(HttpClient, NoConnectionWithinTheConnectTimeOut) {
    nettest::FullBacklogServer server;
    Exchange ex;
    HttpRequest request = post(server.baseUrl() + "/x");
    // Only the connect phase is limited here. It has a state of its own, so callers can tell a
    // host they never reached from one that was reached but stayed silent.
    request.connectTimeout = 200ms;
    ex.send(request);
    ASSERT_TRUE(ex.run());
    EXPECT_EQ(ex.response->state, HttpState::ConnectionTimedOut) << ex.response->error;
}

}  // namespace
