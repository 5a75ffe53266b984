// Energy recovery and purchase; idle patrol income and quick patrols.

#include "server/RuleConstants.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

// Plays with time and energy: a test moves the manual clock with advance(), sends a request and
// compares the reply or the stored account with amounts taken from the tables. The player is
// logged in during SetUp, so energy and patrol both count from kStartMs, and a test has to allow
// for time it has already advanced. Nothing accrues between requests unless the clock is moved.
class EnergyPatrol : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        login();
    }
    // The result is dereferenced directly, so the key has to exist in the tables.
    int config(std::string_view key) const { return *tables_.configInt(key); }
};

TEST_F(EnergyPatrol, EnergyComesBackOnePointPerPeriodUpToTheCap) {
    ASSERT_TRUE(game("startGame", {{"gameType", "1"}, {"level", "1"}}).ok());
    // Despite its name, this is the energy left after the start, not the amount paid.
    const int spent = tables_.limit(kConfigEnergyCap) - tables_.chapter(1)->energyCost;
    // One second short of a period must give nothing; the second that completes it gives one
    // point.
    advance(tables_.energyPeriodMs() - 1000);
    EXPECT_EQ(game("recoverEnergy").body()["energy"], spent);
    advance(1000);
    const Reply reply = game("recoverEnergy");
    EXPECT_EQ(reply.body()["energy"], spent + 1);
    // The timer moves on by the one period that was paid out.
    EXPECT_EQ(reply.body()["energyTimer"], kStartMs + tables_.energyPeriodMs());
    advance(10 * kHourMs);
    const Reply full = game("recoverEnergy");
    EXPECT_EQ(full.body()["energy"], tables_.limit(kConfigEnergyCap));
    // At the cap nothing is left to recover, so the timer is cleared to 0.
    EXPECT_EQ(full.body()["energyTimer"], 0);
}

TEST_F(EnergyPatrol, EnergyIsBoughtWithGemsOrVideosWithinTheDailyLimits) {
    EXPECT_EQ(game("purchaseEnergy", {{"payType", field(PayType::Gems)}}).code(), RefusalCode::NotEnough);
    setAccount("diamond", 1000);
    ASSERT_TRUE(game("purchaseEnergy", {{"payType", field(PayType::Gems)}}).ok());
    // Bought energy goes on top of a full account; the cap limits recovery, not purchases.
    EXPECT_EQ(account("energy"), tables_.limit(kConfigEnergyCap) + config(kConfigEnergyPerGemBuy));
    EXPECT_EQ(account("diamond"), 1000 - config(kConfigEnergyGemPrice));
    ASSERT_TRUE(game("purchaseEnergy", {{"payType", field(PayType::Video)}}).ok());
    EXPECT_EQ(account("energy"), tables_.limit(kConfigEnergyCap) + config(kConfigEnergyPerGemBuy) +
                                     config(kConfigEnergyPerVideo));

    const auto left = game("getPurchaseEnergyData").body()["purchaseEnergy"];
    // Gem and video purchases are counted apart, so one of each takes one from either count.
    EXPECT_EQ(left["currencyPay"], tables_.limit(kConfigEnergyGemBuys) - 1);
    EXPECT_EQ(left["watchAds"], tables_.limit(kConfigEnergyVideoBuys) - 1);
    // Starts at 1 because one video purchase was made above; with a limit of 3 the loop makes two
    // more, and the next is refused.
    for (int i = 1; i < tables_.limit(kConfigEnergyVideoBuys); ++i)
        ASSERT_TRUE(game("purchaseEnergy", {{"payType", field(PayType::Video)}}).ok());
    EXPECT_EQ(game("purchaseEnergy", {{"payType", field(PayType::Video)}}).code(), RefusalCode::NotAvailable);
    // Key is a pay type, but not one that buys energy, so the request itself is bad and gets a 400
    // rather than a refusal in a 200.
    EXPECT_EQ(game("purchaseEnergy", {{"payType", field(PayType::Key)}}).status, 400);
}

TEST_F(EnergyPatrol, PatrolIncomeGrowsWithTimeAtTheChapterRatesAndStopsAtSixteenHours) {
    const AwardRow& rates = *tables_.award(1, 1);
    advance(2 * kHourMs);
    const auto patrol = game("getPatrolData").body()["patrol"];
    EXPECT_EQ(patrol["patrolTime"], kStartMs);
    // Two hours are 120 minutes, paid at the rates of chapter 1, first tier.
    EXPECT_EQ(patrol["gold"], 120 * rates.goldPerMin);
    EXPECT_EQ(patrol["exp"], 120 * rates.expPerMin);
    // Pieces come whole: with an interval of 50 minutes, 120 / 50 gives 2 and the rest pays
    // nothing yet.
    EXPECT_EQ(patrol["gear"], 120 / rates.equipmentInterval);
    EXPECT_EQ(patrol["paper"], 120 / rates.paperInterval);
    EXPECT_EQ(patrol["expBottle"], 120 / rates.pillInterval);
    advance(18 * kHourMs);
    // Twenty hours have passed by now, but 16 * 60 = 960 minutes are paid. Reading the data
    // earlier did not restart the patrol.
    EXPECT_EQ(game("getPatrolData").body()["patrol"]["gold"], 16 * 60 * rates.goldPerMin);
}

TEST_F(EnergyPatrol, ClaimingThePatrolGivesItsIncomeWithMaterialTotalsAndRestartsIt) {
    const AwardRow& rates = *tables_.award(1, 1);
    advance(2 * kHourMs);
    const Reply claim = game("receivePatrolAward");
    ASSERT_TRUE(claim.ok());
    const auto& reward = claim.body()["reward"];
    EXPECT_EQ(reward["gold"], 120 * rates.goldPerMin);
    int equipment = 0, drawings = 0, bottles = 0;
    for (const auto& entry : reward["backpack"]) {
        if (entry["type"] == 2) ++equipment;
        // Equipment comes as one entry per piece and is counted; drawings can be split over
        // several entries, so their amounts are summed; bottles sit in a single entry.
        if (entry["type"] == 3) drawings += entry["amount"].get<int>();
        if (entry["type"] == 4) bottles = entry["amount"];
    }
    EXPECT_EQ(equipment, 120 / rates.equipmentInterval);
    EXPECT_EQ(drawings, 120 / rates.paperInterval);  // totals: nothing was held before
    EXPECT_EQ(bottles, 120 / rates.pillInterval);
    EXPECT_EQ(account("exp_bottle"), bottles);
    // The next patrol starts at the moment of the claim, so claiming again at the same time finds
    // nothing to give.
    EXPECT_EQ(account("patrol_time"), kStartMs + 2 * kHourMs);
    EXPECT_EQ(game("receivePatrolAward").code(), RefusalCode::NotAvailable);
}

TEST_F(EnergyPatrol, TheTierFollowsTheBoxesOfTheHighestChapter) {
    ASSERT_TRUE(game("startGame", {{"gameType", "1"}, {"level", "1"}}).ok());
    // The loss keeps chapter 1 as the highest, while 600 seconds earn its third box. The patrol
    // must then use row (1, 3) instead of (1, 1).
    ASSERT_TRUE(game("levelClearing", {{"gameType", "1"},
                                       {"level", "1"},
                                       {"result", "0"},
                                       {"survivalTime", "600"},
                                       {"killMonster", "1"},
                                       {"killBoss", "0"}})
                    .ok());
    advance(kHourMs);
    EXPECT_EQ(game("getPatrolData").body()["patrol"]["gold"], 60 * tables_.award(1, 3)->goldPerMin);
}

TEST_F(EnergyPatrol, QuickPatrolsUseTheirDailyCountsAndEnergy) {
    const int minutes = config(kConfigQuickPatrolMinutes);
    const Reply free = game("receiveQuickPatrolAward", {{"quickType", field(QuickType::Free)}});
    ASSERT_TRUE(free.ok());
    EXPECT_EQ(free.body()["reward"]["gold"], minutes * tables_.award(1, 1)->goldPerMin);
    EXPECT_EQ(free.body()["reward"]["energy"], 0);
    // The free patrol is used up after one claim.
    EXPECT_EQ(game("receiveQuickPatrolAward", {{"quickType", field(QuickType::Free)}}).code(),
              RefusalCode::NotAvailable);

    ASSERT_TRUE(game("receiveQuickPatrolAward", {{"quickType", field(QuickType::Energy)}}).ok());
    EXPECT_EQ(account("energy"), tables_.limit(kConfigEnergyCap) - config(kConfigQuickPatrolEnergy));
    // A quick patrol pays a fixed number of minutes and leaves the idle patrol running from its
    // old start.
    EXPECT_EQ(account("patrol_time"), kStartMs);
    EXPECT_EQ(game("getPatrolData").body()["quickPatrol"]["energy"],
              tables_.limit(kConfigQuickPatrolEnergyBuys) - 1);

    // One point too few, with purchases still left for the day, so energy is the reason for the
    // refusal.
    setAccount("energy", config(kConfigQuickPatrolEnergy) - 1);
    EXPECT_EQ(game("receiveQuickPatrolAward", {{"quickType", field(QuickType::Energy)}}).code(),
              RefusalCode::NotEnough);
    EXPECT_EQ(game("receiveQuickPatrolAward", {{"quickType", "9"}}).status, 400);
}

}  // namespace
}  // namespace game::test
