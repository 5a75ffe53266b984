// Accounts by visitor key: what a new account starts with, finding it again,
// keeping it across a restart, and the daily refresh.

#include "server/AccountRules.h"
#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

using Accounts = ServerTest;

TEST_F(Accounts, ANewVisitorStartsFullOfEnergyWithTheDefaultHeroInUse) {
    const Reply reply = post("/user/visitorLogin", {{"openId", "device-42-1700000000000"}});
    ASSERT_TRUE(reply.ok());
    const auto& body = reply.body();
    EXPECT_GT(body["user"]["id"].get<std::int64_t>(), 0);
    EXPECT_EQ(body["wallet"]["curEnergy"], tables_.limit(kConfigEnergyCap));
    EXPECT_EQ(body["wallet"]["curGold"], 0);
    EXPECT_EQ(body["gameData"]["lv"], 1);
    EXPECT_EQ(body["gameData"]["level"], 1);
    EXPECT_TRUE(body["gameData"]["levelData"].empty());
    EXPECT_TRUE(body["user"]["noviceGuide"].empty());
    // The key is the visitor's only credential; it is not sent back.
    EXPECT_EQ(body["user"]["openId"], "");

    // Counting over the whole backpack catches a second hero in use as well as none. An entry
    // counts when its type is 1 and its status is 2.
    int heroesInUse = 0;
    for (const auto& entry : body["gameData"]["backpack"]) {
        if (entry["type"] == 1 && entry["status"] == 2) {
            ++heroesInUse;
            // The hero number counts from 1 and the table's list from 0.
            EXPECT_EQ(entry["itemId"], tables_.characters[kStartHeroNumber - 1]);
            EXPECT_EQ(entry["subtype"], 1);
        }
    }
    EXPECT_EQ(heroesInUse, 1);
}

TEST_F(Accounts, TheSameKeyFindsTheSameAccountAndOthersGetTheirOwn) {
    const std::string first = login("key-a");
    EXPECT_EQ(login("key-a"), first);
    EXPECT_NE(login("key-b"), first);
}

TEST_F(Accounts, TheDatabaseKeepsADigestOfTheVisitorKeyNotTheKey) {
    login("device-secret-1700000000000");
    // The search is for the readable front part of the key, so a shortened copy of it would be
    // found as well.
    EXPECT_EQ(snapshot().find("device-secret"), std::string::npos);
    // A fixed key with a fixed digest pins the hash. If it ever changed, the digests already
    // stored would no longer match the keys that visitors send.
    EXPECT_EQ(visitorKeyHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(Accounts, StateSurvivesARestart) {
    login("key-a");
    ASSERT_TRUE(game("startGame", {{"gameType", "1"}, {"level", "1"}}).ok());
    ASSERT_TRUE(post("/user/noviceGuide", {{"guideId", "guide_control"}}, uid_).ok());
    // Energy and guide progress are changed before the stop, so what is read after the start must
    // have come from storage and not from a new account's defaults.
    stop();
    start();
    const Reply reply = post("/user/visitorLogin", {{"openId", "key-a"}});
    EXPECT_EQ(std::to_string(reply.body()["user"]["id"].get<std::int64_t>()), uid_);
    // The clock is not advanced in this test, so the energy spent on the chapter is still missing
    // in full.
    EXPECT_EQ(reply.body()["wallet"]["curEnergy"],
              tables_.limit(kConfigEnergyCap) - tables_.chapter(1)->energyCost);
    EXPECT_EQ(reply.body()["user"]["noviceGuide"], nlohmann::json::array({"guide_control"}));
}

TEST_F(Accounts, DailyAllowancesComeBackAtLocalMidnight) {
    login();
    // The allowance is emptied first, otherwise the refill at midnight could not be told from an
    // untouched account.
    setAccount("challenge_attempts", 0);
    EXPECT_EQ(game("getChallengeData").body()["goldLevel"], 0);
    // The fixture's clock stands at 10:00 local time, so 13 hours 59 minutes lead to 23:59 and the
    // single minute after that to midnight.
    advance(13 * kHourMs + 59 * kMinuteMs);  // 23:59
    EXPECT_EQ(game("getChallengeData").body()["goldLevel"], 0);
    advance(kMinuteMs);
    EXPECT_EQ(game("getChallengeData").body()["goldLevel"], tables_.limit(kConfigChallengeAttempts));
}

TEST_F(Accounts, TheEnergyCapAndTheDailyAllowancesFollowTheConfigTable) {
    // The values differ from one another where they are read from the same reply part, so two
    // mixed-up settings would show.
    const std::map<std::string_view, int> changed{
        {kConfigEnergyCap, 20},       {kConfigChallengeAttempts, 4},     {kConfigQuickPatrolFree, 2},
        {kConfigQuickPatrolVideo, 1}, {kConfigQuickPatrolEnergyBuys, 5}, {kConfigEnergyGemBuys, 2},
        {kConfigEnergyVideoBuys, 1}};
    // Only rows already in the table are changed, and their values are texts. A key without a row
    // would be passed over here and come out in the expectations below.
    for (auto& [key, value] : tables_.config) {
        if (changed.contains(key)) value = std::to_string(changed.at(key));
    }
    // The account must be created after this start, because its opening energy is taken from the
    // cap in force at that moment.
    start();
    const Reply reply = post("/user/visitorLogin", {{"openId", "visitor-limits"}});
    ASSERT_TRUE(reply.ok());
    // The login goes through post here to keep its reply, so the id is stored by hand for the
    // calls that follow.
    uid_ = std::to_string(reply.body()["user"]["id"].get<std::int64_t>());
    EXPECT_EQ(reply.body()["wallet"]["curEnergy"], 20);
    EXPECT_EQ(game("getChallengeData").body()["goldLevel"], 4);
    const auto quick = game("getPatrolData").body()["quickPatrol"];
    EXPECT_EQ(quick["free"], 2);
    EXPECT_EQ(quick["watchAds"], 1);
    EXPECT_EQ(quick["energy"], 5);
    const auto energy = game("getPurchaseEnergyData").body()["purchaseEnergy"];
    EXPECT_EQ(energy["currencyPay"], 2);
    EXPECT_EQ(energy["watchAds"], 1);
}

TEST_F(Accounts, EnergyComesBackByThePeriodOfTheConfigTable) {
    for (auto& [key, value] : tables_.config) {
        if (key == kConfigEnergyPeriodSeconds) value = "60";
    }
    start();
    login();
    // A full account would have no room to gain energy, so some is spent first.
    ASSERT_TRUE(game("startGame", {{"gameType", "1"}, {"level", "1"}}).ok());
    const int left = tables_.limit(kConfigEnergyCap) - tables_.chapter(1)->energyCost;
    // With a period of 60 seconds, two minutes give back two points.
    advance(2 * kMinuteMs);
    EXPECT_EQ(game("recoverEnergy").body()["energy"], left + 2);
}

}  // namespace
}  // namespace game::test
