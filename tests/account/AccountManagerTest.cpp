/*
 * Checks the behaviour the account operations share: login and the saved key, the Lock flag,
 * overlapping requests, retries, time-outs and the time helpers. Requests are started directly and
 * their replies handled while the test pumps, so the state between sending and answering can be
 * examined. Failures are recorded by the dialog, and a test calls the stored retry to carry on
 * with the same operation. Lock is read at several points because its value depends on the kind of
 * failure and on whether the callback has run.
 */
#include "account/AccountManager.h"

#include <atomic>

#include "tests/account/AccountFixture.h"
#include "tests/account/ShortTimeOut.h"

using namespace std::chrono_literals;

namespace game {
namespace {

// The id is 2^32 + 5, so a value cut to 32 bits anywhere on the way would show up as 5.
constexpr const char* kLogin = R"({"header":{"code":200},"body":{"user":{"id":4294967301,"openId":"x"}}})";

using AccountManagerTest = AccountFixture;

TEST_F(AccountManagerTest, FirstStartBuildsAndSavesTheVisitorKeyAndLogsIn) {
    Reply("/user/visitorLogin", kLogin);
    bool loggedIn = false;
    std::string uidAtCallback;
    account->Init([&] {
        loggedIn = true;
        // Read inside the callback to show that the uid is already set when the caller is told of
        // the login.
        uidAtCallback = http.Uid();
    });
    // Saved before the request left.
    EXPECT_EQ(prefs.getString("OpenID"), "dev42" + std::to_string(kNow));
    // The reply is not handled before the first poll, so there is no uid yet.
    EXPECT_TRUE(http.Uid().empty());
    ASSERT_TRUE(RunUntil([&] { return loggedIn; }));

    EXPECT_EQ(uidAtCallback, "4294967301");
    EXPECT_EQ(account->GetUid(), 4294967301);
    EXPECT_FALSE(account->Lock);
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, (engine::HttpFields{{"openId", "dev42" + std::to_string(kNow)}}));
    // The login goes out without a uid header; the store request below is the first to carry one.
    EXPECT_FALSE(sent[0].hasHeader("uid"));

    Reply("/game/getStoreData", "{}");
    ASSERT_TRUE(Complete([&](auto done) { account->GetStoreData(done); }));
    EXPECT_EQ(server.requests().back().header("uid"), "4294967301");
}

TEST_F(AccountManagerTest, SavedKeyIsReusedFromTwoCharactersOn) {
    Reply("/user/visitorLogin", kLogin);
    // A saved key of one character counts as none: "k" is replaced by a newly built key, which is
    // also stored. From two characters on the saved text is sent unchanged.
    const std::pair<const char*, std::string> cases[] = {
        {"k", "dev42" + std::to_string(kNow)},
        {"ab", "ab"},
        {"device-7", "device-7"},
    };
    for (const auto& [saved, sent] : cases) {
        // Drops the requests recorded so far, so at(0) is this case's login. The reply scripted
        // before the loop stays in force.
        server.clear();
        prefs.setString("OpenID", saved);
        bool done = false;
        account->Init([&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(server.requests().at(0).form.at(0).second, sent) << saved;
        EXPECT_EQ(prefs.getString("OpenID"), sent);
    }
}

TEST_F(AccountManagerTest, LockHoldsUntilTheCallbackHasRunAndAChainedRequestGoesOutUnlocked) {
    Reply("/game/getStoreData", "{}");
    Reply("/game/getSignInData", "{}");
    // The first two start as the opposite of what is expected, so a step that never ran cannot
    // pass.
    bool lockInCallback = false, lockAfterChain = true, chainDone = false;
    account->GetStoreData([&] {
        lockInCallback = account->Lock;
        // The chained call starts while the first handler is still running. That handler then
        // clears Lock, so the second request is under way with Lock false.
        account->GetSignInData([&] { chainDone = true; });
    });
    EXPECT_TRUE(account->Lock);
    ASSERT_TRUE(RunUntil([&] { return server.requestsTo("/game/getSignInData").size() == 1; }));
    lockAfterChain = account->Lock;
    ASSERT_TRUE(RunUntil([&] { return chainDone; }));
    EXPECT_TRUE(lockInCallback);
    EXPECT_FALSE(lockAfterChain);  // the first handler cleared it after its callback
    EXPECT_FALSE(account->Lock);
}

TEST_F(AccountManagerTest, CrossingRequestsKeepTheirOwnRepliesAndRecords) {
    std::atomic<bool> energyDone = false;
    // The startGame answer is held back until the energy callback has run, which makes the later
    // request finish first.
    server.reply("/game/startGame", {200, R"({"body":{"energyTimer":77}})", "application/json", 0ms,
                                     [&] { return energyDone.load(); }});
    Reply("/game/recoverEnergy", R"({"body":{"energyTimer":5,"energy":17}})");
    std::vector<std::string> order;
    account->StartGame(1, 2, [&] { order.push_back("start"); });
    account->RecoverEnergy([&] {
        order.push_back("energy");
        energyDone = true;
    });
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"energy", "start"}));
    // Both replies have an energyTimer, 77 and 5; each has to land in the record of its own
    // operation whatever the order of arrival.
    EXPECT_EQ(account->StartGameData->body.energyTimer, 77);
    EXPECT_EQ(account->RecoverEnergyData->body.energyTimer, 5);
    EXPECT_EQ(PlayerData::Energy, 17);
}

// Nothing listens on the port at first, so both requests fail. The retry must still send the
// fields of the upgrade, although a later call has refilled the dictionary they were built in.
TEST_F(AccountManagerTest, RetryAfterATransportErrorSendsTheSameRequestAndCompletesIt) {
    const int port = nettest::closedPort();
    http.SetBaseUrl("http://127.0.0.1:" + std::to_string(port));
    bool done = false;
    account->ItemUpgrade(12, 1, [&] { done = true; });
    account->GetTaskData(nullptr);  // refills the shared dictionary meanwhile
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(dialog->shown.size(), 2u);
    EXPECT_EQ(dialog->shown[0].tips, "Request network error");
    // A transport error shows type 2 even for itemUpgrade, whose time-out dialog has type 1.
    EXPECT_EQ(dialog->shown[0].exitType, 2);
    EXPECT_TRUE(account->Lock);
    EXPECT_FALSE(done);

    // Opens a server on the port that was closed, so the retry succeeds without a change of base
    // URL.
    nettest::ScriptedHttpServer up(false, port);
    up.reply("/game/itemUpgrade", {200, R"({"body":{"gold":-30,"backpack":[]}})"});
    PlayerData::Coin = 100;
    dialog->shown[0].retry();
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(up.requests().at(0).form, (engine::HttpFields{{"id", "12"}, {"upgradeType", "1"}}));
    // The gold in the reply is a change, not a balance: 100 - 30 = 70.
    EXPECT_EQ(PlayerData::Coin, 70);
    EXPECT_FALSE(account->Lock);
}

// One reply is not JSON, the other is JSON with text where a number belongs. Both open the dialog,
// even for recoverEnergy, which shows none on a time-out, and both leave Lock set until a retry
// succeeds.
TEST_F(AccountManagerTest, ReplyThatIsNotJsonOrDoesNotFitGoesTheWayOfATransportError) {
    const std::pair<int, const char*> bad[] = {
        {502, "<html>Bad gateway</html>"},
        {200, R"({"body":{"energy":"lots"}})"},
    };
    for (const auto& [status, body] : bad) {
        dialog->shown.clear();
        int calls = 0;
        // Structured bindings are copied into the lambda by name, as C++17 does not let a lambda
        // capture them directly.
        server.on("/game/recoverEnergy", [&, status = status, body = body](const nettest::RecordedRequest&) {
            return ++calls == 1 ? nettest::ScriptedReply{status, body}
                                : nettest::ScriptedReply{200, R"({"body":{"energy":9}})"};
        });
        bool done = false;
        account->RecoverEnergy([&] { done = true; });
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_FALSE(done);
        EXPECT_TRUE(account->Lock);
        EXPECT_FALSE(account->RecoverEnergyData.has_value());
        ASSERT_EQ(dialog->shown.size(), 1u) << body;
        EXPECT_EQ(dialog->shown[0].tips, "Request network error");
        dialog->Retry();
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(PlayerData::Energy, 9);
        EXPECT_FALSE(account->Lock);
        // The next case expects this record to be empty after its bad reply.
        account->RecoverEnergyData.reset();
    }
}

TEST_F(AccountManagerTest, ALoginReplyThatDoesNotFitIsLoggedByNameAndRetriedLikeAnyOther) {
    int calls = 0;
    server.on("/user/visitorLogin", [&](const nettest::RecordedRequest&) {
        return ++calls == 1 ? nettest::ScriptedReply{200, R"({"body":{"user":{"id":"many"}}})"}
                            : nettest::ScriptedReply{200, kLogin};
    });
    engine::LogCapture log;
    bool loggedIn = false;
    account->Init([&] { loggedIn = true; });
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(loggedIn);
    // The log entry names the operation. Neither the login record nor the uid is touched by the
    // bad reply, so the retry starts from the same state.
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "reply of visitorLogin does not fit"));
    EXPECT_FALSE(account->LoginData.has_value());
    EXPECT_TRUE(http.Uid().empty());
    ASSERT_EQ(dialog->shown.size(), 1u);

    dialog->Retry();
    ASSERT_TRUE(RunUntil([&] { return loggedIn; }));
    EXPECT_EQ(http.Uid(), "4294967301");
    EXPECT_FALSE(account->Lock);
}

// What counts is whether the body can be read, not the HTTP status: this 500 is applied without a
// dialog, while a 502 with an HTML page is treated as a transport error.
TEST_F(AccountManagerTest, ServerErrorStatusWithAJsonBodyIsApplied) {
    Reply("/game/purchaseGold", R"({"header":{"code":500,"msg":"fail"},"body":{"reward":{"gold":40}}})", 500);
    ASSERT_TRUE(Complete([&](auto done) { account->BuyGold(1, "1", done); }));
    EXPECT_EQ(PlayerData::Coin, 40);
    EXPECT_TRUE(dialog->shown.empty());
}

class AccountTimeoutTest : public AccountFixture {
protected:
    // The fixture's constructor and the `silent` member are complete before this body runs, so the
    // silent server's URL replaces the one set there.
    AccountTimeoutTest() { http.SetSettings(ShortTimeOut(silent.baseUrl(), 150ms)); }
    nettest::SilentServer silent;
};

TEST_F(AccountTimeoutTest, EachExitTypeShowsItsDialogAndOnlyAClosingOneClearsLock) {
    struct Case {
        const char* name;
        std::function<void(AccountManager&)> send;
        int exitType;  // 0: no dialog
        bool lockAfter;
    };
    // The type alone does not settle Lock: getStoreData and visitorLogin both show type 2, but
    // only the first leaves it set. recoverEnergy times out without a dialog and ends unlocked.
    const Case cases[] = {
        {"startGame", [](AccountManager& a) { a.StartGame(1, 1, nullptr); }, 1, false},
        {"getStoreData", [](AccountManager& a) { a.GetStoreData(nullptr); }, 2, true},
        {"levelClearing", [](AccountManager& a) { a.LevelClearing(1, 1, 1, 60, 5, 1, nullptr); }, 2, true},
        {"visitorLogin", [](AccountManager& a) { a.VisitorLogin(); }, 2, false},
        {"recoverEnergy", [](AccountManager& a) { a.RecoverEnergy(nullptr); }, 0, false},
    };
    for (const auto& c : cases) {
        dialog->shown.clear();
        // A type 2 case leaves Lock set, so it is cleared by hand to give each case the same
        // start.
        account->Lock = false;
        c.send(*account);
        ASSERT_TRUE(RunUntilIdle()) << c.name;
        if (c.exitType == 0) {
            EXPECT_TRUE(dialog->shown.empty()) << c.name;
        } else {
            ASSERT_EQ(dialog->shown.size(), 1u) << c.name;
            EXPECT_EQ(dialog->shown[0].tips, "Connection to the server timed out") << c.name;
            EXPECT_EQ(dialog->shown[0].exitType, c.exitType) << c.name;
        }
        EXPECT_EQ(account->Lock, c.lockAfter) << c.name;
    }
}

TEST_F(AccountTimeoutTest, RetryCallsTheOperationAgainWithTheSameArgumentsAndCallback) {
    bool done = false;
    account->Complex(1, std::string("[12,34]"), [&] { done = true; });
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(dialog->shown.size(), 1u);

    Reply("/game/complex", R"({"body":{"complex":{"gold":-5,"backpack":[]}}})");
    // Changed before the retry, which sends to the base URL in force at that moment.
    http.SetBaseUrl(server.baseUrl());
    dialog->Retry();
    // Lock is set again as soon as the retry is called, before any polling.
    EXPECT_TRUE(account->Lock);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(server.requests().at(0).form, (engine::HttpFields{{"complexType", "1"}, {"ids", "[12,34]"}}));
    EXPECT_EQ(PlayerData::Coin, -5);
    EXPECT_FALSE(account->Lock);
}

TEST(AccountTime, FormatsDurations) {
    struct Case {
        float seconds;
        bool units;
        std::optional<std::string> text;
    };
    // With units the two largest are shown: 90061 s is 1 D 1 H 1 M 1 S and gives "1 D 1 H".
    // Without units it is hours:minutes from an hour on, with whole days dropped, and
    // minutes:seconds below. Fractions are cut, so 59.9 gives 59 S. Negative input differs by
    // value: -5 has no text, -60 gives "0 S".
    const Case cases[] = {
        {3599, true, "59 M 59 S"}, {86400, true, "1 D 0 H"},  {90061, true, "1 D 1 H"},
        {59, true, "59 S"},        {3600, true, "1 H 0 M"},   {-5, true, std::nullopt},
        {-60, true, "0 S"},        {3725, false, "01:02"},    {45, false, "00:45"},
        {90061, false, "01:01"},   {-5, false, std::nullopt}, {59.9f, true, "59 S"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountManager::ToTimeFormat(c.seconds, c.units), c.text) << c.seconds;
}

TEST(AccountTime, GemPriceOfSkippedTimeAndRounding) {
    // The prices fit straight lines between fixed points: 1830 lies halfway between 60 and 3600,
    // so 1 + 19 / 2 = 10.5, rounded to 11. Past 604800 the last line simply continues, giving 1136
    // for 700000. Zero and negative times cost nothing.
    const std::pair<float, int> prices[] = {{0, 0},         {-3, 0},    {1, 1},
                                            {60, 1},        {3600, 20}, {86400, 260},
                                            {604800, 1000}, {1830, 11}, {700000, 1136}};
    for (const auto& [time, gems] : prices) EXPECT_EQ(AccountManager::TimeToDiamond(time), gems) << time;
    // Halves round away from zero, in both directions.
    const std::pair<float, int> rounds[] = {{2.5f, 3}, {-2.5f, -3}, {2.4f, 2}, {0.0f, 0}, {7.96f, 8}};
    for (const auto& [input, result] : rounds) EXPECT_EQ(AccountManager::Round(input), result) << input;
    // The result is the second argument minus the first, from milliseconds to whole seconds: 1999
    // ms gives 1, and a moment already past gives a negative number.
    EXPECT_EQ(AccountManager::GetResidueTime(1000, 2999), 1);
    EXPECT_EQ(AccountManager::GetResidueTime(5000, 2000), -3);
}

}  // namespace
}  // namespace game
