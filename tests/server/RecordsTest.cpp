// Every reply, accepted or refused, reads without error into the record the
// client keeps for its operation.

#include "protocol/ReplyRecords.h"
#include "tests/server/ServerFixture.h"

namespace game::test {
namespace {

// Sends a long run of operations for one account and parses the raw text of each reply into the
// record the client uses for it. What counts is that the text can be read and that its code agrees
// with the reply's; whether an operation was accepted, and with which amounts, is not checked
// here. The steps build on each other through the account's stored state and the test clock, so
// their order decides which replies carry real content.
class Records : public ServerTest {
protected:
    // The record type can't be deduced from the argument, so each call names it. A ReplyReadError
    // is caught and reported with the full reply text, which lets the remaining operations still
    // run after one bad reply.
    template <class Data>
    void readsAs(const Reply& reply) {
        try {
            const Data data = ParseReply<Data>(reply.text);
            EXPECT_EQ(static_cast<RefusalCode>(data.header.code), reply.code());
        } catch (const ReplyReadError& error) {
            ADD_FAILURE() << error.what() << " in " << reply.text;
        }
    }
};

TEST_F(Records, RepliesReadIntoTheClientsRecords) {
    login();
    // Balances are written straight to the database, so that the purchases and the upgrade further
    // down have something to spend.
    setAccount("diamond", 5000);
    setAccount("gold", 50000);
    setAccount("drawing2", 50);
    // Three equal pieces are added, but only the first one's id is kept, for the upgrade below.
    const std::string piece = std::to_string(addItem("G201", 2, 2, 10));
    addItem("G201", 2, 2, 10);
    addItem("G201", 2, 2, 10);
    readsAs<LoginData>(post("/user/visitorLogin", {{"openId", "visitor-1"}}));
    readsAs<StartGameData>(game("startGame", {{"gameType", "1"}, {"level", "1"}}));
    readsAs<LevelClearingData>(game("levelClearing", {{"gameType", "1"},
                                                      {"level", "1"},
                                                      {"result", "1"},
                                                      {"survivalTime", "600"},
                                                      {"killMonster", "120"},
                                                      {"killBoss", "3"}}));
    // The same result is sent a second time without a new startGame. The reply must fit the same
    // record whichever way the server answers.
    readsAs<LevelClearingData>(game("levelClearing", {{"gameType", "1"},
                                                      {"level", "1"},
                                                      {"result", "1"},
                                                      {"survivalTime", "600"},
                                                      {"killMonster", "120"},
                                                      {"killBoss", "3"}}));
    readsAs<ReceiveLevelAwardData>(game("receiveLevelAward", {{"level", "1"}, {"boxIndex", "3"}}));
    // The server reads the fixture's clock, so three hours of patrol pass here without any
    // waiting.
    advance(3 * kHourMs);
    readsAs<PatrolData>(game("getPatrolData"));
    readsAs<ReceivePatrolData>(game("receivePatrolAward"));
    readsAs<ReceiveQuickPatrolData>(
        game("receiveQuickPatrolAward", {{"quickType", field(QuickType::Video)}}));
    readsAs<ItemUpgradeData>(game("itemUpgrade", {{"id", piece}, {"upgradeType", "2"}}));
    readsAs<StoreData>(game("getStoreData"));
    readsAs<SupplyData>(
        game("purchaseSupplyCrate", {{"id", "3"}, {"payType", field(PayType::Gems)}, {"supplyType", "2"}}));
    readsAs<BuyGoldData>(game("purchaseGold", {{"id", "2"}, {"payType", field(PayType::Gems)}}));
    readsAs<RecoverEnergyData>(game("recoverEnergy"));
    readsAs<ComplexData>(game("complex", {{"complexType", "3"}}));
    readsAs<SignInData>(game("getSignInData"));
    readsAs<ReceiveSignInData>(game("signIn"));
    // A repeated sign-in has to read into the same record as the first one. The task award is sent
    // twice below for the same reason.
    readsAs<ReceiveSignInData>(game("signIn"));
    readsAs<ReceiveCumulativeSignInData>(game("receiveCumulativeReward", {{"day", "2"}}));
    readsAs<BuyRandomItemData>(
        game("purchaseDailyGoods", {{"id", "1005"}, {"payType", field(PayType::Gems)}}));
    readsAs<BuyGiftData>(game("purchaseSpree", {{"id", "2001"}, {"payType", field(PayType::Store)}}));
    readsAs<BuyDiamondData>(game("purchaseDiamond", {{"id", "2"}, {"payType", field(PayType::Store)}}));
    // The unlock comes before the query and the award, so that both see the fund after that
    // request.
    readsAs<GrowthFundData>(game("unlockGrowthFundLevel", {{"id", "3"}}));
    readsAs<GrowthFundData>(game("getGrowthFundData"));
    readsAs<GrowthFundAwardData>(game("receiveGrowthFundAward", {{"fundId", "3"}, {"id", "1"}}));
    readsAs<TaskData>(game("getTaskData"));
    readsAs<GetTaskAwardData>(game("receiveTaskAward", {{"missionType", "1"}, {"taskId", "1003"}}));
    readsAs<GetTaskAwardData>(game("receiveTaskAward", {{"missionType", "1"}, {"taskId", "1003"}}));
    readsAs<GetActiveAwardData>(game("receiveActiveAward", {{"missionType", "1"}, {"boxIndex", "1"}}));
    readsAs<ChallengeData>(game("getChallengeData"));
    readsAs<SweepGoldLevelData>(game("sweepGoldLevel", {{"level", "101"}}));
    readsAs<NoviceGuideData>(post("/user/noviceGuide", {{"guideId", "guide_patrol"}}, uid_));
    readsAs<NoviceGuideRewardData>(
        post("/user/guideReward", {{"guideId", "guide_1st5pick1"}, {"id", "C002"}}, uid_));
    readsAs<PurchaseEnergyData>(game("getPurchaseEnergyData"));
    readsAs<MailData>(game("getMailData"));
    readsAs<LevelUpRewardData>(game("receiveLvReward"));
    // The login reply is read again at the end, now that the account has items, progress and
    // purchases behind it, where the first login saw little more than the seeded rows.
    readsAs<LoginData>(post("/user/visitorLogin", {{"openId", "visitor-1"}}));
    // An operation name the server doesn't know, read as a store record: a refusal too must carry
    // what the client's parser needs.
    readsAs<StoreData>(game("nothing"));
    // This goes out with a made-up uid instead of the logged-in one, so the reply for an account
    // that is not there is read as well.
    readsAs<SignInData>(post("/game/getSignInData", {}, "12345"));
}

}  // namespace
}  // namespace game::test
