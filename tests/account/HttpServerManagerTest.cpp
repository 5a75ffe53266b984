/*
 * Runs the request manager against local servers whose replies are scripted, and checks which
 * handler or dialog each outcome reaches. RequestData starts a request, and polling then carries
 * it to the reply handler, the time-out handler or the error dialog. The reply handler's return
 * value matters: true accepts the text, false opens the dialog, whose retry sends the request
 * again. Most cases share a fixture holding the server, the manager and a recording dialog, while
 * the others cover path building, log masking and settings.
 */
#include "account/HttpServerManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "account/HttpController.h"
#include "account/LogMask.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "tests/account/RecordingDialog.h"
#include "tests/account/ShortTimeOut.h"
#include "tests/engine/net/support/ScriptedHttpServer.h"

using namespace std::chrono_literals;

namespace game {
namespace {

TEST(HttpController, PathsGoUnderUserOrGame) {
    // The last row casts a number that has no named path, so the expected result is the number
    // itself under /game, here /game/41.
    const std::pair<HttpApi, const char*> cases[] = {
        {HttpApi::visitorLogin, "/user/visitorLogin"}, {HttpApi::noviceGuide, "/user/noviceGuide"},
        {HttpApi::guideReward, "/user/guideReward"},   {HttpApi::logOffAccount, "/game/logOffAccount"},
        {HttpApi::getStoreData, "/game/getStoreData"}, {HttpApi::receiveLvReward, "/game/receiveLvReward"},
        {static_cast<HttpApi>(41), "/game/41"},
    };
    for (const auto& [api, path] : cases) EXPECT_EQ(HttpController::PathOf(api), path);
}

TEST(LogMask, HidesEveryOpenIdValue) {
    // Spaces around the colon are kept, and both nesting levels are masked. The second value
    // contains an escaped quote, so a mask that stopped at the first quote character would leave
    // the b visible.
    EXPECT_EQ(MaskOpenId(R"({"user":{"openId" : "dev-123","id":5},"x":{"openId":"a\"b"}})"),
              R"({"user":{"openId" : "***","id":5},"x":{"openId":"***"}})");
    // The value equals the key name, yet only the value may be replaced.
    EXPECT_EQ(MaskOpenId(R"({"openId":"openId"})"), R"({"openId":"***"})");
    // Text cut off inside the value is still masked up to its end, and no closing quote is added.
    EXPECT_EQ(MaskOpenId(R"({"openId":"cut sho)"), R"({"openId":"***)");
    // A longer key that merely starts with openId stays as it is, and so does a value that is not
    // a string.
    EXPECT_EQ(MaskOpenId(R"({"openIdx":"keep","openId":5})"), R"({"openIdx":"keep","openId":5})");
}

class HttpServerManagerTest : public ::testing::Test {
protected:
    HttpServerManagerTest() {
        manager.SetBaseUrl(server.baseUrl());
        manager.SetServerErrorDialog(dialog);
    }

    // Requests advance only while this loop calls Poll. The result tells whether the condition was
    // met within the limit, so callers assert it instead of hanging on a lost reply.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds max = 5s) {
        return nettest::pumpUntil([this] { manager.Poll(); }, done, max);
    }
    bool RunUntilIdle() {
        return RunUntil([this] { return manager.InFlight() == 0; });
    }
    // A reply handler that keeps the text and accepts it.
    HttpServerManager::OnResponseData Keep(std::optional<std::string>& into) {
        // Captures the target by reference, so the optional must outlive the request. A later
        // reply overwrites an earlier one.
        return [&into](const std::string& text) {
            into = text;
            return true;
        };
    }

    // Declared before the manager, so it is destroyed after it and the manager never outlives the
    // server it talks to.
    nettest::ScriptedHttpServer server;
    HttpServerManager manager;
    std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
};

TEST_F(HttpServerManagerTest, PostsFieldsAndAddsTheUidHeaderOnceLoggedIn) {
    server.reply("/game/startGame", {200, R"({"body":{}})"});
    engine::LogCapture log;
    std::optional<std::string> reply;
    engine::HttpFields fields = {{"gameType", "1"}, {"level", "3"}};
    // The fields go in by pointer and are cleared right after the call, before any polling. The
    // server must still receive both, which holds only if RequestData takes its own copy.
    manager.RequestData("/game/startGame", &fields, Keep(reply), nullptr);
    fields.clear();  // the caller's dictionary is reused at once
    ASSERT_TRUE(RunUntilIdle());
    // This uid is 2^32 + 5, so passing it through a 32-bit integer would turn it into 5. It
    // applies to requests made from here on; the first one went out without the header.
    manager.SetUid("4294967301");
    manager.RequestData("/game/startGame", nullptr, Keep(reply), nullptr);
    ASSERT_TRUE(RunUntilIdle());

    const auto got = server.requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].form, (engine::HttpFields{{"gameType", "1"}, {"level", "3"}}));
    EXPECT_FALSE(got[0].hasHeader("uid"));
    EXPECT_TRUE(got[1].form.empty());
    EXPECT_EQ(got[1].header("uid"), "4294967301");
    EXPECT_EQ(reply, R"({"body":{}})");
    EXPECT_TRUE(log.contains("请求BASEURL----   " + server.baseUrl() + "/game/startGame"));
}

TEST_F(HttpServerManagerTest, ErrorStatusWithAJsonBodyReachesTheReplyHandler) {
    // The status code alone does not make a reply unfit. The handler accepts this 500 body, so no
    // dialog opens.
    server.reply("/game/x", {500, R"({"header":{"code":500,"msg":"boom"}})"});
    std::optional<std::string> reply;
    manager.RequestData("/game/x", nullptr, Keep(reply), [] { FAIL() << "not a time-out"; });
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(reply, R"({"header":{"code":500,"msg":"boom"}})");
    EXPECT_TRUE(dialog->shown.empty());
}

TEST_F(HttpServerManagerTest, CrossingRequestsEachGetTheirOwnReply) {
    std::atomic<bool> fastDone = false;
    // The slow reply is held back until the fast handler has run. If the manager sent one request
    // at a time, the slow one would wait for a request that could not start, and the run would
    // stop at the five second limit.
    server.reply("/game/slow", {200, "slow", "text/plain", 0ms, [&] { return fastDone.load(); }});
    server.reply("/game/fast", {200, "fast", "text/plain"});
    std::optional<std::string> slow, fast;
    manager.RequestData("/game/slow", nullptr, Keep(slow), nullptr);
    manager.RequestData(
        "/game/fast", nullptr,
        [&](const std::string& text) {
            fast = text;
            fastDone = true;
            return true;
        },
        nullptr);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(slow, "slow");
    EXPECT_EQ(fast, "fast");
}

TEST_F(HttpServerManagerTest, UnfitReplyOpensTheNetworkErrorAndRetrySendsTheSameRequest) {
    int calls = 0;
    // The first call gets an HTML page and later calls get JSON, so a single retry is enough to
    // succeed.
    server.on("/game/getStoreData", [&](const nettest::RecordedRequest&) {
        return ++calls == 1 ? nettest::ScriptedReply{502, "<html>bad gateway</html>", "text/html"}
                            : nettest::ScriptedReply{200, R"({"body":{}})"};
    });
    manager.SetUid("77");
    std::vector<std::string> seen;
    engine::HttpFields fields = {{"id", "5"}};
    manager.RequestData(
        "/game/getStoreData", &fields,
        [&](const std::string& text) {
            seen.push_back(text);
            // Accepts only text that starts with a brace. The HTML page is refused, which is what
            // opens the dialog.
            return text.front() == '{';
        },
        nullptr);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(dialog->shown.size(), 1u);
    EXPECT_EQ(dialog->shown[0].tips, "Request network error");
    EXPECT_EQ(dialog->shown[0].exitType, 2);

    dialog->Retry();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(seen, (std::vector<std::string>{"<html>bad gateway</html>", R"({"body":{}})"}));
    const auto got = server.requests();
    ASSERT_EQ(got.size(), 2u);
    // The retry carries the same form and uid header as the first attempt, and the same handler
    // sees both texts in order.
    EXPECT_EQ(got[1].form, got[0].form);
    EXPECT_EQ(got[1].header("uid"), "77");
    EXPECT_EQ(dialog->shown.size(), 1u);
}

TEST_F(HttpServerManagerTest, TransportErrorRetryReachesTheServerOnceItIsUp) {
    // Nothing listens on this port yet, so the first attempt fails to connect. That counts as a
    // network error, not a time-out, and the time-out handler stays unused.
    const int port = nettest::closedPort();
    manager.SetBaseUrl("http://127.0.0.1:" + std::to_string(port));
    std::optional<std::string> reply;
    bool timedOut = false;
    const engine::HttpFields fields = {{"openId", "k"}};
    manager.RequestData("/user/visitorLogin", &fields, Keep(reply), [&] { timedOut = true; });
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(dialog->shown.size(), 1u);
    EXPECT_EQ(dialog->shown[0].tips, "Request network error");
    EXPECT_FALSE(timedOut);

    // Starts on the very port that refused the first attempt, because the retry goes to the same
    // address.
    nettest::ScriptedHttpServer late(false, port);
    late.reply("/user/visitorLogin", {200, R"({"body":{"user":{"id":1}}})"});
    dialog->Retry();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(reply, R"({"body":{"user":{"id":1}}})");
    ASSERT_EQ(late.requests().size(), 1u);
    EXPECT_EQ(late.requests()[0].form, fields);
    EXPECT_FALSE(late.requests()[0].hasHeader("uid"));
}

TEST_F(HttpServerManagerTest, ServerThatNeverAnswersRunsOnlyTheTimeOutHandler) {
    nettest::SilentServer silent;
    manager.SetSettings(ShortTimeOut(silent.baseUrl(), 200ms));
    int timeouts = 0;
    std::optional<std::string> reply;
    manager.RequestData("/game/getMailData", nullptr, Keep(reply), [&] { ++timeouts; });
    // The second request has no time-out handler, which must be tolerated. Both requests end, but
    // only the first can raise the count, hence one and not two.
    manager.RequestData("/game/recoverEnergy", nullptr, Keep(reply), nullptr);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(reply.has_value());
    EXPECT_TRUE(dialog->shown.empty());
}

TEST_F(HttpServerManagerTest, LoggedRepliesNeverShowTheVisitorKey) {
    server.reply("/user/visitorLogin", {200, R"({"body":{"user":{"id":9,"openId":"device-abc-1700"}}})"});
    engine::LogCapture log;
    std::optional<std::string> reply;
    const engine::HttpFields fields = {{"openId", "device-abc-1700"}};
    manager.RequestData("/user/visitorLogin", &fields, Keep(reply), nullptr);
    ASSERT_TRUE(RunUntilIdle());
    // Masking affects the log only; the handler still receives the real key.
    EXPECT_NE(reply->find("device-abc-1700"), std::string::npos);
    EXPECT_FALSE(log.contains("device-abc-1700"));
    EXPECT_TRUE(log.contains(R"("openId":"***")"));
}

TEST_F(HttpServerManagerTest, HttpsBaseAddressWorks) {
    nettest::ScriptedHttpServer secure(/*tls=*/true);
    secure.reply("/game/getTaskData", {200, R"({"body":{}})"});
    HttpSettings settings;
    // The address and the certificate authority file come from the same server and are set
    // together, so the connection can be verified against it.
    settings.baseUrl = secure.baseUrl();
    settings.caFile = secure.caFile();
    manager.SetSettings(settings);
    std::optional<std::string> reply;
    manager.RequestData("/game/getTaskData", nullptr, Keep(reply), nullptr);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(reply, R"({"body":{}})");
}

TEST_F(HttpServerManagerTest, RepliesCompleteInTheFrameLoopAndTheHolderSurvivesSceneChanges) {
    engine::Application::reset();
    engine::SceneManager::registerScene("A", [] {});
    server.reply("/game/getMailData", {200, R"({"body":{}})", "application/json", 50ms});
    std::optional<std::string> reply;
    manager.RequestData("/game/getMailData", nullptr, Keep(reply), nullptr);
    engine::SceneManager::loadScene("A");
    // Poll is not called here: the frame steps alone must deliver the reply, even though a scene
    // load was asked for while the request was under way.
    engine::HeadlessRunner runner;
    // Stops at the first reply. 600 frames of at least 1 ms each leave ample room for the 50 ms
    // delay and still end the test if nothing arrives.
    for (int frame = 0; frame < 600 && !reply; ++frame) {
        runner.step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(reply, R"({"body":{}})");
    EXPECT_NE(engine::SceneManager::find("HttpServerManager"), nullptr);
    engine::Application::reset();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(HttpSettings, BaseAddressAndTimeOutComeFromTheGameSettings) {
    engine::Settings& settings = engine::Settings::instance();
    // The settings object is shared by the whole process, so it is emptied before and after. With
    // nothing set, the local default address applies.
    settings.clear();
    EXPECT_EQ(HttpSettings::FromGameSettings().baseUrl, "http://127.0.0.1:8891");
    settings.set("server.address", "https://play.example:9000/");
    settings.set("server.requestTimeoutMs", "2500");
    const HttpSettings read = HttpSettings::FromGameSettings();
    // The trailing slash is dropped, since request paths such as /game/startGame bring their own.
    EXPECT_EQ(read.baseUrl, "https://play.example:9000");
    EXPECT_EQ(read.requestTimeout, 2500ms);
    EXPECT_EQ(read.connectTimeout, 2000ms);
    settings.clear();
}

}  // namespace
}  // namespace game
