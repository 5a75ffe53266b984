// Rewards and inventory replies applied to the player state and the lobby's cards.

#include "tests/account/AccountFixture.h"

namespace game {
namespace {

// Argument order differs from the field order of Backpack, and the amount is fixed at 1. In these
// tests type 1 is a role, type 2 a piece of equipment, and types 3 and 4 are counted items. Status
// 2 marks an entry in use.
Backpack Entry(int id, int type, int lv = 1, int quality = 20, int status = 1, const char* itemId = "G100",
               int subtype = 3) {
    return Backpack{id, itemId, type, subtype, quality, lv, 1, status};
}

using RewardsTest = AccountFixture;

// Amounts are added with their sign and no limits: 80 - 50 gives 30 gems, 29 + 5 gives 34 energy,
// and a key count of 0 - 1 goes down to -1.
TEST_F(RewardsTest, CountersArePlainSignedAdditions) {
    PlayerData::Coin = 500;
    PlayerData::Gem = 80;
    PlayerData::Energy = 29;
    Reward reward;
    reward.gold = 100;
    reward.diamond = -50;
    reward.energy = 5;
    reward.exp = 7;
    reward.resurrection = 2;
    reward.gene = 1;
    reward.whiteSheepKey = 3;
    reward.blackSheepKey = -1;
    account->GetReward(reward);
    EXPECT_EQ(PlayerData::Coin, 600);
    EXPECT_EQ(PlayerData::Gem, 30);
    EXPECT_EQ(PlayerData::Energy, 34);  // no cap
    EXPECT_EQ(PlayerData::curExp, 7);
    EXPECT_EQ(PlayerData::PropsData.ResurrectionCoin, 2);
    EXPECT_EQ(PlayerData::PropsData.Gene, 1);
    EXPECT_EQ(PlayerData::PropsData.AriesChestKey, 3);
    EXPECT_EQ(PlayerData::PropsData.BlackChestKey, -1);
}

TEST_F(RewardsTest, KnownEntriesAreReplacedInPlaceAndCardsSetUpAgainOnlyOnReset) {
    Player().backpackItemDatas = {BackpackItemData::FromBackpack(Entry(1, 2)),
                                  BackpackItemData::FromBackpack(Entry(2, 2)),
                                  BackpackItemData::FromBackpack(Entry(3, 1, 1, 20, 2, "C001", 1))};
    FakeEquipCard& piece = lobby->AddEquip(2, EquipType::Gloves);
    FakeRoleCard& hero = lobby->AddRole(3);

    // Entries are matched by id, so ids 2 and 3 land in slots 1 and 2 and the list keeps its order
    // and length. With false as the second argument the data changes but the cards are left alone.
    account->UpdataBackpack({Entry(2, 2, 5, 30, 2), Entry(3, 1, 9, 40, 2, "C001", 1)}, false);
    ASSERT_EQ(Player().backpackItemDatas.size(), 3u);
    EXPECT_EQ(Player().backpackItemDatas[1].ItemId, 2);
    EXPECT_EQ(Player().backpackItemDatas[1].Level, 5);
    EXPECT_EQ(Player().backpackItemDatas[1].QualityType, QualityType::Q30);
    EXPECT_EQ(Player().backpackItemDatas[2].Level, 9);
    EXPECT_EQ(piece.inits, 0);
    EXPECT_EQ(hero.inits, 0);

    // With true, the matching cards are set up again from the new data. Status 2 reaches the equip
    // card as isUse, and no new card is created.
    account->UpdataBackpack({Entry(2, 2, 6, 40, 2), Entry(3, 1, 10, 41, 2, "C001", 1)}, true);
    EXPECT_EQ(piece.inits, 1);
    EXPECT_EQ(piece.level_, 6);
    EXPECT_EQ(piece.quality_, 40);
    EXPECT_TRUE(piece.isUse_);
    EXPECT_FALSE(piece.inGameScene_);
    EXPECT_EQ(hero.inits, 1);
    EXPECT_EQ(hero.charId_, "C001");
    EXPECT_EQ(hero.level_, 10);
    EXPECT_TRUE(lobby->created.empty());
}

TEST_F(RewardsTest, NewEntriesAreAppendedWithACardAndCountersAreSkipped) {
    Player().backpackItemDatas = {BackpackItemData::FromBackpack(Entry(1, 2))};
    Reward reward;
    // Only the first two entries, types 2 and 1, join the list: 1 + 2 = 3. Types 3 and 4 are
    // skipped and do not raise the bottle count either.
    reward.backpack = {Entry(7, 2, 1, 10, 1, "G200", 4), Entry(8, 1, 1, 20, 1, "C003", 1), Entry(9, 3),
                       Entry(10, 4)};
    account->GetReward(reward);
    ASSERT_EQ(Player().backpackItemDatas.size(), 3u);
    EXPECT_EQ(Player().backpackItemDatas[1].NameId, "G200");
    EXPECT_EQ(Player().backpackItemDatas[1].EquipType, EquipType::Cuirass);
    EXPECT_EQ(Player().backpackItemDatas[2].BackpackItemType, BackpackItemType::Role);
    ASSERT_EQ(lobby->created.size(), 2u);
    EXPECT_EQ(Player().AllEquips.size(), 1u);
    EXPECT_EQ(Player().AllRoles.size(), 1u);
    EXPECT_EQ(PlayerData::PropsData.ExpBottle, 0);

    // An empty update changes nothing, even with the reset flag on.
    account->UpdataBackpack({}, true);
    EXPECT_EQ(Player().backpackItemDatas.size(), 3u);
}

TEST_F(RewardsTest, DuplicateIdsReplaceEveryMatch) {
    Player().backpackItemDatas = {BackpackItemData::FromBackpack(Entry(4, 2)),
                                  BackpackItemData::FromBackpack(Entry(4, 2))};
    // The search must not stop at the first match: one entry with id 4 brings both stored copies
    // to level 12.
    account->UpdataBackpack({Entry(4, 2, 12)}, false);
    EXPECT_EQ(Player().backpackItemDatas[0].Level, 12);
    EXPECT_EQ(Player().backpackItemDatas[1].Level, 12);
}

TEST_F(RewardsTest, OutsideTheLobbyEntriesAreKeptAndNotDuplicatedLater) {
    // With no lobby there is nobody to make a card, but the entry must still be stored.
    ILobbyUIController::SetInstance(nullptr);
    account->UpdataBackpack({Entry(21, 1, 1, 20, 1, "C004", 1)}, false);
    ASSERT_EQ(Player().backpackItemDatas.size(), 1u);

    ILobbyUIController::SetInstance(lobby.get());
    // The id is now known, so this replaces the entry, taking it from level 1 to 2. A card is made
    // only for an unknown id, hence created stays empty.
    account->UpdataBackpack({Entry(21, 1, 2, 20, 1, "C004", 1)}, false);
    ASSERT_EQ(Player().backpackItemDatas.size(), 1u);
    EXPECT_EQ(Player().backpackItemDatas[0].Level, 2);
    EXPECT_TRUE(lobby->created.empty());
}

TEST_F(RewardsTest, BeforeThePlayerStateExistsOnlyTheCountersChange) {
    // Coin is a static member and survives the reset, so 5 gold can still be added. The backpack
    // has no list to go into, and the entry must be passed over without touching the missing
    // state.
    GameData::PlayerData.reset();
    Reward reward;
    reward.gold = 5;
    reward.backpack = {Entry(1, 2)};
    account->GetReward(reward);
    EXPECT_EQ(PlayerData::Coin, 5);
    EXPECT_TRUE(lobby->created.empty());
}

TEST_F(RewardsTest, OneClickUpgradeReplyUpdatesTheEntryButNotTheCard) {
    Player().backpackItemDatas = {BackpackItemData::FromBackpack(Entry(3, 1, 4, 20, 2, "C001", 1))};
    FakeRoleCard& hero = lobby->AddRole(3);
    PlayerData::Coin = 5000;
    Reply(
        "/game/itemUpgrade",
        R"({"body":{"gold":-1800,"backpack":[{"id":3,"itemId":"C001","type":1,"subtype":1,"quality":20,"lv":9,"amount":1,"status":2},)"
        R"({"id":40,"itemId":"4","type":4,"subtype":0,"quality":10,"lv":1,"amount":12,"status":1}]}})");
    // Action 2 adds the signed gold of the reply, 5000 - 1800 = 3200, and updates the stored level
    // without setting the card up again. The type 4 entry stays out of the backpack list, so its
    // size remains 1.
    ASSERT_TRUE(Complete([&](auto done) { account->ItemUpgrade(3, 2, done); }));
    EXPECT_EQ(PlayerData::Coin, 3200);
    ASSERT_EQ(Player().backpackItemDatas.size(), 1u);
    EXPECT_EQ(Player().backpackItemDatas[0].Level, 9);
    EXPECT_EQ(hero.inits, 0);
    // The bottle total is left in the record for the upgrade screen.
    EXPECT_EQ(account->ItemUpgradeData->body.backpack[1].amount, 12);
}

TEST_F(RewardsTest, ResetReplyRefundsGoldAndSetsTheCardUpAgain) {
    Player().backpackItemDatas = {BackpackItemData::FromBackpack(Entry(2, 2, 15, 30, 2))};
    FakeEquipCard& piece = lobby->AddEquip(2, EquipType::Gloves);
    PlayerData::Coin = 100;
    Reply(
        "/game/itemUpgrade",
        R"({"body":{"gold":2400,"backpack":[{"id":2,"itemId":"G100","type":2,"subtype":3,"quality":30,"lv":1,"amount":1,"status":2},)"
        R"({"id":41,"itemId":"3","type":3,"subtype":3,"quality":10,"lv":1,"amount":30,"status":1}]}})");
    // Action 3 differs from action 2 in that the card is set up again. The refund is added as 100
    // + 2400 = 2500, the level drops from 15 to 1, and status 2 keeps the piece in use.
    ASSERT_TRUE(Complete([&](auto done) { account->ItemUpgrade(2, 3, done); }));
    EXPECT_EQ(PlayerData::Coin, 2500);
    EXPECT_EQ(Player().backpackItemDatas.at(0).Level, 1);
    EXPECT_EQ(piece.inits, 1);
    EXPECT_EQ(piece.level_, 1);
    EXPECT_TRUE(piece.isUse_);
    EXPECT_EQ(Player().backpackItemDatas.size(), 1u);
}

TEST_F(RewardsTest, LevelResultsMergeIntoTheLoginData) {
    struct Case {
        const char* name;
        int gameType;
        int result;
        std::vector<int> reply;  // levels of the reply entries
        std::vector<int> after;  // levels of the login list afterwards
    };
    // The login list starts with levels 1 and 2. A won game of type 1 adds an unknown level 3,
    // while a loss or a game of type 2 leaves the list as it was. A known level 2 is replaced, so
    // the list does not grow.
    const Case cases[] = {
        {"won, new level", 1, 1, {3}, {1, 2, 3}}, {"lost, new level", 1, 0, {3}, {1, 2}},
        {"won, known level", 1, 1, {2}, {1, 2}},  {"won, one of two known", 1, 1, {2, 3}, {1, 2, 2}},
        {"challenge", 2, 1, {3}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Login data is rebuilt for every case, so levels merged by one row cannot leak into the
        // next.
        account->LoginData = ::game::LoginData{};
        account->LoginData->body.gameData.levelData = {{1, 1, 100, "[2,2,2]"}, {2, 0, 50, "[1,0,0]"}};
        std::string entries;
        for (int level : c.reply) {
            // The comma goes in only before the second and later entries, which keeps the JSON
            // array valid.
            entries += (entries.empty() ? "" : ",") + std::string(R"({"level":)") + std::to_string(level) +
                       R"(,"gameResult":1,"survivalTime":600})";
        }
        Reply("/game/levelClearing", R"({"body":{"levelData":[)" + entries + "]}}");
        ASSERT_TRUE(
            Complete([&](auto done) { account->LevelClearing(c.gameType, 3, c.result, 600, 10, 3, done); }));
        std::vector<int> levels;
        for (const auto& entry : account->LoginData->body.gameData.levelData) levels.push_back(entry.level);
        EXPECT_EQ(levels, c.after);
        // The level list alone cannot show a replacement, because the level is the same before and
        // after. The survival time of 600 comes from the reply and proves that slot 1 was
        // overwritten.
        if (c.gameType == 1 && c.reply.front() == 2) {
            EXPECT_EQ(account->LoginData->body.gameData.levelData[1].survivalTime, 600);  // replaced in place
        }
    }
}

}  // namespace
}  // namespace game
