// Every operation in use, against the loopback server: its path, its form
// fields in order, and what its reply does before the completion callback.

#include <cctype>
#include <map>
#include <ostream>

#include "core/data/LobbyTables.h"

#include "tests/account/AccountFixture.h"
#include "tests/account/ShortTimeOut.h"

using namespace std::chrono_literals;

namespace game {
namespace {

// One reward with every counter set and two backpack entries: 501 becomes a piece in the player's
// backpack, while 502 is a stack of drawings that does not.
constexpr const char* kReward =
    R"({"gold":10,"diamond":2,"energy":3,"exp":4,"resurrection":1,"gene":2,"whiteSheepKey":1,"blackSheepKey":1,)"
    R"("backpack":[{"id":501,"itemId":"G100","type":2,"subtype":3,"quality":20,"lv":1,"amount":1,"status":1},)"
    R"({"id":502,"itemId":"2","type":3,"subtype":2,"quality":10,"lv":1,"amount":9,"status":1}]})";

// Puts the standard header around `body`, which is pasted in as it is and so has to be complete
// JSON already.
std::string Body(const std::string& body) {
    return R"({"header":{"code":200,"msg":"ok","time":"t"},"body":)" + body + "}";
}
std::string RewardBody() {
    // The std::string comes first because two C strings cannot be joined with +.
    return Body(std::string(R"({"reward":)") + kReward + "}");
}

// One row of the table behind both tests below. The parameterised test uses the whole row; the
// time-out test uses only the call, path, fields and exit type.
struct Operation {
    const char* name;
    std::function<void(AccountManager&, AccountManager::Callback)> call;
    std::string path;
    // Compared in order, so a row lists the fields as they are sent. An argument that is not given
    // leaves its field out: Complex(2, std::nullopt) sends complexType alone.
    engine::HttpFields fields;
    int exitType;  // of its time-out dialog; 0 for none
    // Sent as it stands. Some rows use text that is not JSON, or no text at all, to show that the
    // operation completes without reading it.
    std::string reply;
    // Runs after Fresh() and before the call, for rows that need a different starting state; may
    // be null.
    std::function<void(AccountFixture&)> prepare;
    // Runs once the completion callback has been called. Unlike `prepare` it is called without a
    // test for null, so each row needs one.
    std::function<void(AccountFixture&)> check;
};

// Adds to the account fixture a small talent table and Fresh(), which gives an operation the
// records it expects to find from start-up.
class AccountOperationsTest : public AccountFixture {
protected:
    AccountOperationsTest() {
        // A general talent at key 5 and a core one at key 241.
        static_dna_data::Tables.emplace();
        static_dna_data general;
        general.OrderId = 5;
        // No entry has key 6. The row that unlocks general talent 6 can match only this EvolveId,
        // while the row for 220 matches nothing in the table.
        general.EvolveId = 6;
        static_dna_data core;
        core.OrderId = 241;
        core.EvolveId = 241;
        core.Core = 1;
        static_dna_data::Tables->add(5, general);
        static_dna_data::Tables->add(241, core);
    }
    // The table is static and would otherwise still be filled for tests that run later in the same
    // process.
    ~AccountOperationsTest() override { static_dna_data::Tables.reset(); }

    // Brings back one known state, so that the time-out test can run every operation on a single
    // fixture. The counters return to zero, which the exact values in the checks below rely on.
    // Records that operations fill from nothing, such as StartGameData, are not reset here.
    void Fresh() {
        PlayerData::ResetStatics();
        GameData::PlayerData = std::make_unique<::game::PlayerData>();
        lobby->created.clear();
        lobby->topRefreshes = 0;
        account->LoginData = ::game::LoginData{};
        // Two finished levels, so a level added by levelClearing appears as the third.
        account->LoginData->body.gameData.levelData = {{1, 1, 100, "[2,2,2]"}, {2, 1, 200, "[1,0,0]"}};
        // In order general, core and gene: general talent 5, no core talent, three genes.
        account->LoginData->body.gameData.talent = {5, 0, 3};
        account->StoreData = ::game::StoreData{};
        // One spree already bought, which tells a reply that replaces the list from a purchase
        // that adds to it.
        account->StoreData->body.store.spree = {3};
        account->SignInData = ::game::SignInData{};
        // Day 2, so that the 3 in the signIn reply is seen as a change.
        account->SignInData->body.signIn.signInNum = 2;
    }
};

// The counters and the new piece of kReward; drawings are left to the reward display.
void ExpectRewardApplied(AccountFixture& f) {
    // These are totals, not differences, so a row using this check must not set any of the
    // counters in `prepare`.
    EXPECT_EQ(PlayerData::Coin, 10);
    EXPECT_EQ(PlayerData::Gem, 2);
    EXPECT_EQ(PlayerData::Energy, 3);
    EXPECT_EQ(PlayerData::curExp, 4);
    EXPECT_EQ(PlayerData::PropsData.ResurrectionCoin, 1);
    EXPECT_EQ(PlayerData::PropsData.Gene, 2);
    EXPECT_EQ(PlayerData::PropsData.AriesChestKey, 1);
    EXPECT_EQ(PlayerData::PropsData.BlackChestKey, 1);
    EXPECT_EQ(PlayerData::PropsData.GlovesDrawings, 0);
    // Guards the index on the next line. A failed ASSERT leaves only this function, so the caller
    // goes on with its own checks.
    ASSERT_EQ(f.Player().backpackItemDatas.size(), 1u);
    EXPECT_EQ(f.Player().backpackItemDatas[0].ItemId, 501);
}

// Looks at gold, gems and the backpack only; a row that cares about energy or keys has to check
// them itself.
void ExpectNothingApplied(AccountFixture& f) {
    EXPECT_EQ(PlayerData::Coin, 0);
    EXPECT_EQ(PlayerData::Gem, 0);
    EXPECT_TRUE(f.Player().backpackItemDatas.empty());
}

// Called once to generate the parameterised tests, before any test body runs, and again by the
// time-out test. The rows therefore hold no fixture state and reach the manager and the fixture
// only through their arguments.
std::vector<Operation> Operations() {
    using A = AccountManager;
    using CB = AccountManager::Callback;
    auto rewardAndLoginBackpack = [](AccountFixture& f) {
        ExpectRewardApplied(f);
        // The login record keeps both entries of the reward, the drawings included, while the
        // player's backpack takes only the piece.
        EXPECT_EQ(f.account->LoginData->body.gameData.backpack.size(), 2u);
    };
    return {
        {"visitorLogin",
         [](A& a, CB cb) { a.Init(cb); },
         "/user/visitorLogin",
         {{"openId", "dev42" + std::to_string(AccountFixture::kNow)}},
         2,
         Body(R"({"wallet":{"curGold":5},"user":{"id":77}})"),
         nullptr,
         [](AccountFixture& f) {
             // The uid comes from the numeric user id in the reply and is kept as text.
             EXPECT_EQ(f.http.Uid(), "77");
             EXPECT_EQ(f.account->LoginData->body.wallet.curGold, 5);
             EXPECT_EQ(PlayerData::Coin, 0);  // built later, at the end of start-up
         }},
        {"startGame",
         [](A& a, CB cb) { a.StartGame(1, 3, cb); },
         "/game/startGame",
         {{"gameType", "1"}, {"level", "3"}},
         1,
         Body(R"({"energyTimer":99})"),
         nullptr,
         [](AccountFixture& f) {
             // The answer is only stored: starting a game brings no reward.
             EXPECT_EQ(f.account->StartGameData->body.energyTimer, 99);
             ExpectNothingApplied(f);
         }},
        {"levelClearing",
         [](A& a, CB cb) { a.LevelClearing(1, 3, 1, 300, 50, 3, cb); },
         "/game/levelClearing",
         {{"gameType", "1"},
          {"level", "3"},
          {"result", "1"},
          {"survivalTime", "300"},
          {"killMonster", "50"},
          {"killBoss", "3"}},
         2,
         Body(
             R"({"reward":{"gold":100},"levelData":[{"level":3,"gameResult":1,"survivalTime":300,"box":"[1,0,0]"}]})"),
         nullptr,
         [](AccountFixture& f) {
             // The reward stays in this record, while the level results go straight into the login
             // record. Level 3 is not among the two seeded levels, so it is appended.
             EXPECT_EQ(f.account->LevelClearingData->body.reward.gold, 100);
             EXPECT_EQ(PlayerData::Coin, 0);  // the lobby applies it after the battle
             const auto& levels = f.account->LoginData->body.gameData.levelData;
             ASSERT_EQ(levels.size(), 3u);
             EXPECT_EQ(levels[2].level, 3);
         }},
        {"receiveLevelAward",
         [](A& a, CB cb) { a.ReceiveLevelAward(4, 2, cb); },
         "/game/receiveLevelAward",
         {{"level", "4"}, {"boxIndex", "2"}},
         1,
         RewardBody(),
         nullptr,
         rewardAndLoginBackpack},
        {"getPatrolData",
         [](A& a, CB cb) { a.GetPatrolData(cb); },
         "/game/getPatrolData",
         {},
         2,
         Body(R"({"patrol":{"patrolTime":1699999000000,"gold":50},"quickPatrol":{"free":1,"energy":2}})"),
         nullptr,
         [](AccountFixture& f) {
             // Patrol earnings are only shown at this point, so the 50 gold in the reply must not
             // reach the player.
             EXPECT_EQ(f.account->PatrolData->body.patrol.patrolTime, 1699999000000);
             EXPECT_EQ(f.account->PatrolData->body.quickPatrol.energy, 2);
             ExpectNothingApplied(f);
         }},
        {"receivePatrolAward",
         [](A& a, CB cb) { a.ReceivePatrolAward(cb); },
         "/game/receivePatrolAward",
         {},
         1,
         Body(std::string(R"({"patrol":{"gold":1},"reward":)") + kReward + "}"),
         nullptr,
         rewardAndLoginBackpack},
        {"receiveQuickPatrolAward",
         [](A& a, CB cb) { a.ReceiveQuickPatrolAward(3, cb); },
         "/game/receiveQuickPatrolAward",
         {{"quickType", "3"}},
         1,
         RewardBody(),
         nullptr,
         rewardAndLoginBackpack},
        {"updateGearStatus",
         [](A& a, CB cb) { a.UpdateGearStatus(501, 2, cb); },
         "/game/updateGearStatus",
         {{"id", "501"}, {"gearStatus", "2"}},
         1,
         "not read",
         nullptr,
         ExpectNothingApplied},
        {"changeCharacter",
         [](A& a, CB cb) { a.ChangeCharacter(11, cb); },
         "/game/changeCharacter",
         {{"id", "11"}},
         1,
         "",
         nullptr,
         ExpectNothingApplied},
        {"itemUpgrade",
         [](A& a, CB cb) { a.ItemUpgrade(11, 2, cb); },
         "/game/itemUpgrade",
         {{"id", "11"}, {"upgradeType", "2"}},
         1,
         Body(
             R"({"gold":-300,"backpack":[{"id":11,"itemId":"C002","type":1,"subtype":1,"quality":20,"lv":10,"amount":1,"status":2}]})"),
         [](AccountFixture& f) {
             // The player already owns piece 11. The reply about the same id has to change that
             // piece in place, which is why the check expects no piece to be created.
             f.Player().backpackItemDatas = {
                 {11, "C002", 1, 1, BackpackItemType::Role, EquipType::Weapon, QualityType::Q20, 2}};
         },
         [](AccountFixture& f) {
             // The price arrives as negative gold and is added to a balance of 0. Nothing stops
             // the balance from going below zero.
             EXPECT_EQ(PlayerData::Coin, -300);
             EXPECT_EQ(f.Player().backpackItemDatas.at(0).Level, 10);
             EXPECT_TRUE(f.lobby->created.empty());
         }},
        {"getStoreData",
         [](A& a, CB cb) { a.GetStoreData(cb); },
         "/game/getStoreData",
         {},
         2,
         Body(R"({"store":{"whiteSheepKey":2,"spree":[1,2],"supplyCrate":[{"currencyPay":999}]}})"),
         nullptr,
         [](AccountFixture& f) {
             // The reply replaces the seeded list {3} instead of adding to it.
             EXPECT_EQ(f.account->StoreData->body.store.spree, (std::vector<int>{1, 2}));
             EXPECT_EQ(PlayerData::PropsData.AriesChestKey, 0);  // added at the end of start-up only
         }},
        {"purchaseSupplyCrate",
         [](A& a, CB cb) { a.BuySupply(1, "3", "2", cb); },
         "/game/purchaseSupplyCrate",
         {{"id", "1"}, {"payType", "3"}, {"supplyType", "2"}},
         1,
         Body(std::string(R"({"supplyCrateGuarantee":4,"reward":)") + kReward + "}"),
         nullptr,
         [](AccountFixture& f) {
             // The reward goes to the player at once, and the reply is also kept for its guarantee
             // counter.
             ExpectRewardApplied(f);
             EXPECT_EQ(f.account->SupplyData->body.supplyCrateGuarantee, 4);
         }},
        {"purchaseGold",
         [](A& a, CB cb) { a.BuyGold(2, "2", cb); },
         "/game/purchaseGold",
         {{"id", "2"}, {"payType", "2"}},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
        {"recoverEnergy",
         [](A& a, CB cb) { a.RecoverEnergy(cb); },
         "/game/recoverEnergy",
         {},
         0,
         Body(R"({"energyTimer":1699999999000,"energy":17})"),
         [](AccountFixture&) { PlayerData::Energy = 29; },
         [](AccountFixture& f) {
             // Energy in this reply is the new total, not a change: 29 becomes 17, where adding
             // would give 46.
             EXPECT_EQ(PlayerData::Energy, 17);
             EXPECT_EQ(f.lobby->topRefreshes, 1);
         }},
        {"complex",
         [](A& a, CB cb) { a.Complex(1, std::string("[12,34]"), cb); },
         "/game/complex",
         {{"complexType", "1"}, {"ids", "[12,34]"}},
         1,
         Body(
             R"({"complex":{"gold":-100,"consumeItem":[34],"backpack":[{"id":12,"itemId":"G100","type":2,"subtype":2,"quality":30,"lv":1,"amount":1,"status":1}]}})"),
         nullptr,
         [](AccountFixture& f) {
             EXPECT_EQ(PlayerData::Coin, -100);
             // Piece 12 is not in the backpack yet, so this reply creates one, unlike the upgrade
             // of an owned piece.
             EXPECT_EQ(f.lobby->created.size(), 1u);
             EXPECT_EQ(f.lobby->topRefreshes, 1);
             // The id used up by the merge, 34, remains readable in the record.
             EXPECT_EQ(f.account->ComplexData->body.complex.consumeItem, (std::vector<int>{34}));
         }},
        {"complex (merge all)",
         [](A& a, CB cb) { a.Complex(2, std::nullopt, cb); },
         "/game/complex",
         {{"complexType", "2"}},
         1,
         Body(R"({"complex":{"gold":0,"backpack":[]}})"),
         nullptr,
         ExpectNothingApplied},
        {"getSignInData",
         [](A& a, CB cb) { a.GetSignInData(cb); },
         "/game/getSignInData",
         {},
         2,
         Body(R"({"signIn":{"cumulativeNum":12,"signInNum":4},"signInToday":true})"),
         nullptr,
         [](AccountFixture& f) {
             // The whole record is replaced, including the signInToday flag, which signIn below
             // leaves alone.
             EXPECT_TRUE(f.account->SignInData->body.signInToday);
             EXPECT_EQ(f.account->SignInData->body.signIn.cumulativeNum, 12);
         }},
        {"signIn",
         [](A& a, CB cb) { a.ReceiveOfSignInData(cb); },
         "/game/signIn",
         {},
         1,
         Body(std::string(R"({"signIn":{"signInNum":3},"signInToday":true,"reward":)") + kReward + "}"),
         nullptr,
         [](AccountFixture& f) {
             ExpectRewardApplied(f);
             // Only the signIn part is copied into the stored record: the day goes from 2 to 3,
             // but the flag stays false although the reply says true.
             EXPECT_EQ(f.account->SignInData->body.signIn.signInNum, 3);
             EXPECT_FALSE(f.account->SignInData->body.signInToday);  // the lobby sets it
         }},
        {"receiveCumulativeReward",
         [](A& a, CB cb) { a.ReceiveCumulativeReward(10, cb); },
         "/game/receiveCumulativeReward",
         {{"day", "10"}},
         1,
         Body(std::string(R"({"signIn":{"cumulativeReward":[{"day":10,"status":2}]},"reward":)") + kReward +
              "}"),
         nullptr,
         [](AccountFixture& f) {
             ExpectRewardApplied(f);
             // The stored signIn part is taken from the reply, so the status of day 10 can be read
             // without asking for the data again.
             EXPECT_EQ(f.account->SignInData->body.signIn.cumulativeReward.at(0).status, 2);
         }},
        {"purchaseDailyGoods",
         [](A& a, CB cb) { a.BuyRandomItem(7, "4", cb); },
         "/game/purchaseDailyGoods",
         {{"id", "7"}, {"payType", "4"}},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
        {"purchaseSpree",
         [](A& a, CB cb) { a.BuyGift(7, "5", cb); },
         "/game/purchaseSpree",
         {{"id", "7"}, {"payType", "5"}},
         1,
         RewardBody(),
         nullptr,
         [](AccountFixture& f) {
             ExpectRewardApplied(f);
             const auto& store = f.account->StoreData->body.store;
             // The keys in the reward are counted twice over, once for the player and once in the
             // store record, which started at 0.
             EXPECT_EQ(store.whiteSheepKey, 1);
             EXPECT_EQ(store.blackSheepKey, 1);
             // The id that was bought, 7, is added behind the seeded 3; it comes from the call,
             // since the reply does not contain it.
             EXPECT_EQ(store.spree, (std::vector<int>{3, 7}));
         }},
        {"purchaseDiamond",
         [](A& a, CB cb) { a.BuyDiamond(3, "5", cb); },
         "/game/purchaseDiamond",
         {{"id", "3"}, {"payType", "5"}},
         1,
         Body(R"({"reward":{"diamond":300,"gold":1000,"backpack":[{"id":9,"type":1}]}})"),
         nullptr,
         [](AccountFixture& f) {
             // Only the diamonds count here. The gold and the backpack entry are in the reply to
             // show that this operation ignores them.
             EXPECT_EQ(PlayerData::Gem, 300);
             EXPECT_EQ(PlayerData::Coin, 0);
             EXPECT_TRUE(f.Player().backpackItemDatas.empty());
         }},
        {"getGrowthFundData",
         [](A& a, CB cb) { a.GetGrowthFundData(cb); },
         "/game/getGrowthFundData",
         {},
         2,
         Body(R"({"growthFund":{"firstAward":[1,0],"secondAward":[]}})"),
         nullptr,
         [](AccountFixture&) {
             // A fund's flag becomes true when its award list is present, even if empty, and false
             // when it is missing. Here secondAward is [] and thirdAward is absent.
             EXPECT_TRUE(PlayerData::IsLockGrowthFund2);
             EXPECT_FALSE(PlayerData::IsLockGrowthFund3);
         }},
        {"unlockGrowthFundLevel",
         [](A& a, CB cb) { a.UnlockGrowthFundLevel("3", cb); },
         "/game/unlockGrowthFundLevel",
         {{"id", "3"}},
         1,
         Body(R"({"growthFund":{"secondAward":null,"thirdAward":[0]}})"),
         [](AccountFixture&) { PlayerData::IsLockGrowthFund2 = true; },
         [](AccountFixture& f) {
             // A null list counts as a missing one. The flag was set to true beforehand, so this
             // shows that the reply clears it as well as setting the other.
             EXPECT_FALSE(PlayerData::IsLockGrowthFund2);
             EXPECT_TRUE(PlayerData::IsLockGrowthFund3);
             // Fresh() does not seed this record, so the unlock reply has to fill it without an
             // earlier getGrowthFundData.
             EXPECT_EQ(f.account->GrowthFundData->body.growthFund.thirdAward, std::vector<int>{0});
         }},
        {"receiveGrowthFundAward",
         [](A& a, CB cb) { a.ReceiveGrowthFundAward("2", "5", cb); },
         "/game/receiveGrowthFundAward",
         {{"fundId", "2"}, {"id", "5"}},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
        {"unlockTalent (core)",
         [](A& a, CB cb) { a.UnLockTalent(241, cb); },
         "/game/unlockTalent",
         {{"id", "241"}},
         1,
         R"({"body":{"gene":99}})",
         nullptr,
         [](AccountFixture& f) {
             // The reply is not read: one gene less whatever it says.
             const Talent& talent = f.account->LoginData->body.gameData.talent;
             // Talent 241 is marked Core in the table, so it goes into `core`, costs one gene (3 -
             // 1 = 2) and leaves the general talent at 5.
             EXPECT_EQ(talent.core, 241);
             EXPECT_EQ(talent.gene, 2);
             EXPECT_EQ(talent.general, 5);
         }},
        {"unlockTalent (general)",
         [](A& a, CB cb) { a.UnLockTalent(6, cb); },
         "/game/unlockTalent",
         {{"id", "6"}},
         1,
         "{}",
         nullptr,
         [](AccountFixture& f) {
             const Talent& talent = f.account->LoginData->body.gameData.talent;
             // A general talent replaces the previous one, 5 becoming 6, and costs no gene.
             EXPECT_EQ(talent.general, 6);
             EXPECT_EQ(talent.gene, 3);
         }},
        {"unlockTalent (unknown)",
         [](A& a, CB cb) { a.UnLockTalent(220, cb); },
         "/game/unlockTalent",
         {{"id", "220"}},
         1,
         "{}",
         nullptr,
         [](AccountFixture& f) {
             // An id that matches nothing in the table is still posted and still completes, but
             // leaves the talents as they were seeded.
             EXPECT_EQ(f.account->LoginData->body.gameData.talent, (Talent{5, 0, 3}));
         }},
        {"getTaskData",
         [](A& a, CB cb) { a.GetTaskData(cb); },
         "/game/getTaskData",
         {},
         1,
         Body(R"({"achievement":[{"taskId":1,"status":1}],"dailyTask":{"active":20,"task":[{"taskId":5}]}})"),
         nullptr,
         [](AccountFixture& f) { EXPECT_EQ(f.account->TaskData->body.dailyTask.task.at(0).taskId, 5); }},
        {"receiveTaskAward",
         [](A& a, CB cb) { a.GetTaskAward("1", "101", cb); },
         "/game/receiveTaskAward",
         {{"missionType", "1"}, {"taskId", "101"}},
         1,
         Body(R"({"dailyTask":{"active":40,"activeReward":[1,0]}})"),
         nullptr,
         [](AccountFixture& f) {
             // The reply reports progress and carries no reward; it goes into a record separate
             // from TaskData.
             ExpectNothingApplied(f);
             EXPECT_EQ(f.account->GetTaskAwardData->body.dailyTask.active, 40);
         }},
        {"receiveActiveAward",
         [](A& a, CB cb) { a.GetActiveAward("2", 3, cb); },
         "/game/receiveActiveAward",
         {{"missionType", "2"}, {"boxIndex", "3"}},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
        {"getChallengeData",
         [](A& a, CB cb) { a.GetChallengeData(cb); },
         "/game/getChallengeData",
         {},
         1,
         Body(R"({"goldLevel":3,"LevelData":[{"level":2001,"gameResult":1}]})"),
         nullptr,
         [](AccountFixture& f) { EXPECT_EQ(f.account->ChallengeData->body.LevelData.at(0).level, 2001); }},
        {"sweepGoldLevel",
         [](A& a, CB cb) { a.SweepGoldLevel(2001, cb); },
         "/game/sweepGoldLevel",
         {{"level", "2001"}},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
        {"noviceGuide",
         [](A& a, CB cb) { a.NoviceGuide("guide_control", cb); },
         "/user/noviceGuide",
         {{"guideId", "guide_control"}},
         1,
         R"({"header":{"code":200}})",
         nullptr,
         [](AccountFixture& f) {
             ExpectNothingApplied(f);
             // A reply with a header and no body still fits: the record exists, and no error
             // dialog opens.
             EXPECT_TRUE(f.account->NoviceGuideData.has_value());
         }},
        {"resurrection",
         [](A& a, CB cb) { a.Resurrection(cb); },
         "/game/resurrection",
         {},
         1,
         "{}",
         nullptr,
         ExpectNothingApplied},
        {"getPurchaseEnergyData",
         [](A& a, CB cb) { a.GetPurchaseEnergyData(cb); },
         "/game/getPurchaseEnergyData",
         {},
         1,
         Body(R"({"purchaseEnergy":{"watchAds":2,"currencyPay":5}})"),
         nullptr,
         [](AccountFixture& f) {
             // The offer is only stored; buying is the separate purchaseEnergy call, which ignores
             // its reply.
             EXPECT_EQ(f.account->PurchaseEnergyData->body.purchaseEnergy.currencyPay, 5);
         }},
        {"purchaseEnergy",
         [](A& a, CB cb) { a.purchaseEnergy(4, cb); },
         "/game/purchaseEnergy",
         {{"payType", "4"}},
         1,
         "{}",
         nullptr,
         ExpectNothingApplied},
        {"getMailData",
         [](A& a, CB cb) { a.GetMailData(cb); },
         "/game/getMailData",
         {},
         2,
         Body(R"({"mail":[{"id":9,"status":0,"reward":{"gold":5}},{"id":10,"status":1}]})"),
         nullptr,
         [](AccountFixture& f) {
             EXPECT_EQ(f.account->MailData->body.mail.size(), 2u);
             ExpectNothingApplied(f);  // applied when the attachment is claimed
         }},
        {"updateMailStatus",
         [](A& a, CB cb) { a.ChangeMailStatus(9, 2, cb); },
         "/game/updateMailStatus",
         {{"id", "9"}, {"status", "2"}},
         1,
         "{}",
         nullptr,
         ExpectNothingApplied},
        {"unlockSystem",
         [](A& a, CB cb) { a.UnLockSystem(5, cb); },
         "/game/unlockSystem",
         {{"id", "5"}},
         1,
         "{}",
         nullptr,
         ExpectNothingApplied},
        {"receiveLvReward",
         [](A& a, CB cb) { a.ReceiveLvReward(cb); },
         "/game/receiveLvReward",
         {},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
        {"guideReward",
         [](A& a, CB cb) { a.NoviceGuideReward("guide_1st5pick1", "C003", cb); },
         "/user/guideReward",
         {{"guideId", "guide_1st5pick1"}, {"id", "C003"}},
         1,
         RewardBody(),
         nullptr,
         ExpectRewardApplied},
    };
}

// GoogleTest finds this by argument lookup and names the row in its messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.name;
}

// "unlockTalent (core)" -> "unlockTalent_core": test names take letters, digits and '_'.
std::string CaseName(const ::testing::TestParamInfo<Operation>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        // The cast matters because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            // A run of other characters becomes a single '_', and none is put at the front:
            // "complex (merge all)" turns into "complex_merge_all_", whose last '_' is removed
            // below. GoogleTest needs the results to be unique, so two rows must not differ in
            // punctuation alone.
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

class EachOperation : public AccountOperationsTest, public ::testing::WithParamInterface<Operation> {};

// Takes one row through a complete exchange: seed the state, let the row adjust it, script the
// reply, call, then compare the request and the effects.
TEST_P(EachOperation, PostsItsFieldsAndAppliesItsReply) {
    const Operation& op = GetParam();
    Fresh();
    if (op.prepare) op.prepare(*this);
    server.clear();
    Reply(op.path, op.reply);
    // Returns once the callback has run, so everything checked below is in place by the time a
    // caller is told.
    ASSERT_TRUE(Complete([&](AccountManager::Callback done) { op.call(*account, done); }));
    const auto sent = server.requests();
    // Exactly one request: no operation may send a second one on its own after its reply. This
    // also protects the index below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, op.path);
    EXPECT_EQ(sent[0].form, op.fields);
    EXPECT_FALSE(account->Lock);
    op.check(*this);
    EXPECT_TRUE(dialog->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Account, EachOperation, ::testing::ValuesIn(Operations()), CaseName);

// Starts every operation against a server that never answers and lets them time out together. Each
// dialog's retry is then run against the working server, and the request it sends tells which
// operation the dialog belonged to.
TEST_F(AccountOperationsTest, EveryTimeOutShowsItsExitTypeAndItsRetryRepeatsTheCall) {
    nettest::SilentServer silent;
    http.SetSettings(ShortTimeOut(silent.baseUrl(), 300ms));
    std::map<std::string, const Operation*> byPath;
    // The map below points into this vector, so it has to stay alive and unchanged until the end
    // of the test.
    const auto operations = Operations();
    std::size_t withDialog = 0;
    for (const auto& op : operations) {
        Fresh();
        // No callback is given, so this also covers the operations' handling of a null one.
        op.call(*account, nullptr);
        // The path alone is not enough as a key, since complex and unlockTalent occur in several
        // rows; the encoded fields tell them apart.
        byPath[op.path + engine::HttpClient::encodeForm(op.fields)] = &op;
        if (op.exitType != 0) ++withDialog;
    }
    ASSERT_TRUE(RunUntilIdle());
    // Rows with exit type 0 must stay silent, so the number of dialogs is that of the other rows.
    ASSERT_EQ(dialog->shown.size(), withDialog);

    http.SetBaseUrl(server.baseUrl());
    // A copy, because a retry can open further dialogs and so change the list during the loop.
    const auto timedOut = dialog->shown;
    for (const auto& shown : timedOut) {
        EXPECT_EQ(shown.tips, "Connection to the server timed out");
        // Leaves only this retry's request to be counted and matched.
        server.clear();
        shown.retry();
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(server.requests().size(), 1u);
        const auto sent = server.requests().at(0);
        const auto it = byPath.find(sent.path + engine::HttpClient::encodeForm(sent.form));
        // A miss means the retry changed the path, a field or the order of the fields.
        ASSERT_NE(it, byPath.end()) << sent.path;
        // Dialogs are matched through their requests, so the order in which the time-outs fire
        // does not matter.
        EXPECT_EQ(shown.exitType, it->second->exitType) << it->second->name;
    }
}

}  // namespace
}  // namespace game
