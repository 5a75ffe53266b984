/*
 * Checks how a login reply becomes player state and how the health and attack totals are worked
 * out from it. The login tests parse a recorded JSON reply and pass it through GameEntry::Entry,
 * then read the PlayerData statics, the saved hero and the backpack list. The totals test skips
 * the login and builds hero, gear and talents from fakes for each case. Both rely on static tables
 * that the fixture fills by hand and removes again.
 */
#include "core/state/PlayerData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/data/BattleTables.h"
#include "core/data/LobbyTables.h"
#include "core/state/GameData.h"
#include "core/state/GameEntry.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "protocol/LoginData.h"
#include "protocol/StoreData.h"
#include "tests/account/LobbyFakes.h"

namespace game {
namespace {

// A file that cannot be opened yields an empty string and no error here, so a wrong path only
// shows up when the reply is parsed or checked.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

LoginData RecordedLogin() {
    return ParseReply<LoginData>(
        ReadFile(std::string(GAME_SOURCE_DIR) + "/tests/core/state/data/LoginReply.json"));
}

// The table is created by the first row of its type, so rows can be added in any order without a
// separate set-up step. OrderId is the lookup key and must be set before the call.
template <class T>
void AddRow(T row) {
    if (!T::Tables) T::Tables.emplace();
    T::Tables->add(row.OrderId, row);
}

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() {
        PlayerData::ResetStatics();
        engine::Preferences::instance().useMemory();
        // The recorded player is level 3, so this is the row found at login, and its 450 becomes
        // totalExp.
        static_account_level level;
        level.OrderId = 3;
        level.AccountLv = 3;
        level.AccountExp = 450;
        AddRow(level);
        const char* heroes[] = {"C001", "C002", "C003"};
        for (int i = 0; i < 3; ++i) {
            static_character_attribute hero;
            hero.OrderId = i + 1;
            // OrderId runs from 1 to 3 alongside C001 to C003, and that number is what gets saved
            // under HERO: C003 is stored as 3.
            hero.CharacterId = heroes[i];
            AddRow(hero);
        }
        // 7: +15% attack; 9: +10% health; 3: a battle skill.
        AddSkill(7, 1, 1, 15);
        AddSkill(9, 1, 2, 10);
        AddSkill(3, 2, 0, 0);
        // Skill 4 carries an attack bonus of 50 but has skill type 3, so it must land in the
        // battle list without raising attack. The sorted-skills case below shows this with 200 +
        // 30 = 230.
        AddSkill(4, 3, 1, 50);
        // The chest keys come from the store reply, not the login: these values reappear as
        // AriesChestKey 2 and BlackChestKey 1.
        store.body.store.whiteSheepKey = 2;
        store.body.store.blackSheepKey = 1;
    }
    // Tables, lobby pointer and player are static, so whatever is left here would be seen by the
    // next test.
    ~PlayerDataTest() override {
        static_account_level::Tables.reset();
        static_character_attribute::Tables.reset();
        static_gearskill_data::Tables.reset();
        ILobbyUIController::SetInstance(nullptr);
        GameData::PlayerData.reset();
        PlayerData::ResetStatics();
        GlabolData::WeaponSkillList.clear();
    }
    static void AddSkill(int id, int skillType, int extraType, int param) {
        static_gearskill_data skill;
        skill.OrderId = id;
        skill.SkillType = skillType;
        skill.ExtraType1 = extraType;
        skill.Param1 = param;
        AddRow(skill);
    }

    StoreData store;
};

TEST_F(PlayerDataTest, RecordedLoginBuildsTheState) {
    bool entered = false;
    GameEntry::Entry(RecordedLogin(), store, [&] { entered = true; });
    // The flag is read straight after the call, so Entry must run its callback before it returns
    // when all the data is at hand.
    ASSERT_TRUE(entered);
    const PlayerData& player = *GameData::PlayerData;
    EXPECT_EQ(PlayerData::Coin, 15230);
    EXPECT_EQ(PlayerData::Gem, 420);
    EXPECT_EQ(PlayerData::Energy, 27);
    EXPECT_EQ(PlayerData::PlayerLevel, 3);
    EXPECT_EQ(PlayerData::curExp, 120);
    EXPECT_EQ(PlayerData::totalExp, 450);
    EXPECT_EQ(PlayerData::LockLevelCount, 4);

    const PropsData& props = PlayerData::PropsData;
    EXPECT_EQ(props.NecklaceDrawings, 7);
    EXPECT_EQ(props.BeltDrawings, 3);
    EXPECT_EQ(props.ExpBottle, 40);
    EXPECT_EQ(props.AriesChestKey, 2);
    EXPECT_EQ(props.BlackChestKey, 1);
    EXPECT_EQ(props.ResurrectionCoin, 2);
    EXPECT_EQ(props.Gene, 6);

    EXPECT_EQ(PlayerData::NoviceGuide.at("guide_control"), 1);
    EXPECT_EQ(PlayerData::NoviceGuide.at("guide_shop"), 1);
    EXPECT_EQ(PlayerData::NoviceGuide.at("guide_patrol"), 0);
    EXPECT_EQ(PlayerData::NoviceGuide.size(), 10u);

    // Drawings and bottles only feed the counters.
    std::vector<int> ids;
    for (const auto& item : player.backpackItemDatas) ids.push_back(item.ItemId);
    // Order matters as well as content, because the next check picks the necklace by its index.
    EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1006, 1007}));
    EXPECT_EQ(player.backpackItemDatas[1], (BackpackItemData{1002, "W-NECK-1", 7, 1, BackpackItemType::Equip,
                                                             EquipType::Necklace, QualityType::Q30, 2}));
    // Two characters in use: the later one wins.
    EXPECT_EQ(PlayerData::NowUseRoleItemId, 1006);
    EXPECT_EQ(PlayerData::NowUseRoleCharId, "C003");
    // The preference holds the row number of C003, not its item id 1006.
    EXPECT_EQ(engine::Preferences::instance().getInt("HERO"), 3);
    // No lobby at start-up: the first battle's totals.
    EXPECT_EQ(PlayerData::HP, 250);
    EXPECT_EQ(PlayerData::ATK, 115);
    EXPECT_TRUE(GlabolData::WeaponSkillList.empty());
}

TEST_F(PlayerDataTest, UnknownHeroKeepsTheSavedOneAndMissingLevelRowIsReported) {
    engine::Preferences::instance().setInt("HERO", 2);
    LoginData login = RecordedLogin();
    // No level row has key 9, so the login must go through with totalExp at 0 and a log entry
    // naming the table.
    login.body.gameData.lv = 9;
    for (auto& entry : login.body.gameData.backpack) {
        // C404 has no character row. It still becomes the current hero, but the saved choice stays
        // at 2, neither overwritten by C001 with 1 nor by the unknown id.
        if (entry.itemId == "C001") entry.status = 1;
        if (entry.itemId == "C003") entry.itemId = "C404";
    }
    engine::LogCapture log;
    GameEntry::Entry(login, store, nullptr);
    EXPECT_EQ(engine::Preferences::instance().getInt("HERO"), 2);
    EXPECT_EQ(PlayerData::NowUseRoleCharId, "C404");
    EXPECT_EQ(PlayerData::totalExp, 0);
    EXPECT_TRUE(log.contains("C404"));
    EXPECT_TRUE(log.contains("static_account_level"));
}

// One row of input and expected results. Without a hero card the base is 250 health and 115
// attack; without a lobby neither gear nor skills count, since gear is read from the lobby's
// decks.
struct TotalsCase {
    const char* name;
    bool lobby;
    bool heroCard;
    std::vector<int> heroSkills;
    struct Piece {
        EquipType type;
        int value;
        // In these cases 1 adds the value to attack and 2 adds it to health.
        int valueType;
        std::vector<int> skills;
    };
    std::vector<Piece> pieces;
    int hpAdd;
    int attackAdd;
    int hp;
    int atk;
    std::vector<int> battleSkills;
};

TEST_F(PlayerDataTest, HealthAndAttackTotals) {
    using P = TotalsCase::Piece;
    // Health in the first case is 1000 + 50 + 20 = 1070. Percentages apply after gear: (1000 +
    // 200) * 1.10 = 1320. Equal bonuses add up rather than compound: 200 * 1.30 = 260, where
    // compounding would give 264. Fractions are dropped: 115 * 1.15 = 132.25 becomes 132. The
    // weapon's 999 is ignored though its skill is kept, and hero skill 7 has no effect without a
    // lobby.
    const TotalsCase cases[] = {
        {"worked example", true, true, {3}, {{EquipType::Necklace, 50, 2, {7}}}, 20, 5, 1070, 235, {3}},
        {"no lobby", false, true, {7}, {}, 0, 0, 1000, 200, {}},
        {"no lobby, talents", false, false, {}, {}, 20, 5, 270, 120, {}},
        {"same skill twice", true, true, {7}, {{EquipType::Gloves, 0, 1, {7}}}, 0, 0, 1000, 260, {}},
        {"health bonus after gear",
         true,
         true,
         {},
         {{EquipType::Belt, 200, 2, {9, 4}}},
         0,
         0,
         1320,
         200,
         {4}},
        {"attack gear, sorted skills",
         true,
         true,
         {4, 3},
         {{EquipType::Shoes, 30, 1, {}}},
         0,
         0,
         1000,
         230,
         {3, 4}},
        {"weapon slot adds skills only",
         true,
         true,
         {},
         {{EquipType::Weapon, 999, 1, {3}}},
         0,
         0,
         1000,
         200,
         {3}},
        {"default hero truncates", true, false, {}, {{EquipType::Necklace, 0, 1, {7}}}, 0, 0, 250, 132, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::PlayerData = std::make_unique<PlayerData>();
        FakeLobby lobby;
        ILobbyUIController::SetInstance(c.lobby ? &lobby : nullptr);
        FakeRoleCard hero(1001, 1000, 200, c.heroSkills);
        PlayerData::NowUseRoleItem = c.heroCard ? CardRef<IRoleCard>(&hero) : nullptr;
        std::vector<std::unique_ptr<FakeEquipCard>> cards;
        for (const P& piece : c.pieces) {
            // The decks hold plain pointers while this vector owns the cards. Growing the vector
            // moves the owners but not the cards, so earlier pointers stay valid.
            cards.push_back(
                std::make_unique<FakeEquipCard>(1, piece.type, piece.value, piece.valueType, piece.skills));
            lobby.decks.push_back({piece.type, cards.back().get()});
        }
        PlayerData::HpAdd = c.hpAdd;
        PlayerData::AttackAdd = c.attackAdd;
        // A leftover skill that belongs to no case: it must be gone afterwards, which shows the
        // list is rebuilt and not appended to.
        GlabolData::WeaponSkillList = {99};
        // Twice: the totals never build on the previous ones.
        PlayerData::UpdataAttributeData();
        PlayerData::UpdataAttributeData();
        EXPECT_EQ(PlayerData::HP, c.hp);
        EXPECT_EQ(PlayerData::ATK, c.atk);
        EXPECT_EQ(GlabolData::WeaponSkillList, c.battleSkills);
        // One refresh of the lobby for each of the two calls.
        EXPECT_EQ(lobby.equipRefreshes, c.lobby ? 2 : 0);
        // The hero card is local to this pass of the loop, so the static reference must be dropped
        // before it goes out of scope.
        PlayerData::NowUseRoleItem = nullptr;
    }
}

TEST(PropsData, ChangeOperations) {
    PropsData props;
    int raised = 0;
    const int token = props.AddActionUpdataDrawings([&] { ++raised; });
    props.changeDrawings(1, 5);
    // Both calls raise the event, though slot 1 has no drawings counter and only slot 6, the
    // shoes, changes.
    props.changeDrawings(6, 4);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(props.ShoesDrawings, 4);
    EXPECT_EQ(props.GetDrawingsNumber(6), 4);
    EXPECT_EQ(props.GetDrawingsNumber(1), 0);
    props.RemoveActionUpdataDrawings(token);
    props.changeDrawings(2, 1);
    EXPECT_EQ(raised, 2);
    props.changeExpBottle(-5);
    EXPECT_EQ(props.ExpBottle, -5);
    // The counter itself may go negative, while the last change is kept as a positive amount.
    EXPECT_EQ(props.ChangeExpBottleValue, 5);
}

}  // namespace
}  // namespace game
