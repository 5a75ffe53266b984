/*
 * Checks a character card against tables small enough to work out by hand. SetUp fills the hero,
 * weapon, per-quality and per-level rows, then each test makes a card and calls Init, which
 * derives stats, costs, texts and marks from them. Affordability and the in-use mark depend on
 * static PlayerData, which the tests set directly before asking the card. The last test also wires
 * up a lobby, a detail panel and a list with its pool, since the press and the pool moves reach
 * outside the card.
 */
#include "lobby/gear/RoleItem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/RoleInfoPanel.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/LobbyUIController.h"
#include "tests/lobby/gear/CardFixture.h"

namespace game::testing {
namespace {

constexpr int kWeaponSlot = 1;
constexpr int kCap = 5;

class RoleItemTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        RoleItem::RegisterPrefab();
        static_character_attribute hero;
        hero.CharacterId = "C003";
        hero.ChineseName = "Swarm";
        hero.Hp = 600;
        hero.Dph = 60;
        hero.Weapon = 7;
        hero.Skill = 25;
        hero.GreenSkill = 1;
        hero.BlueSkill = 12;
        hero.PurpleSkill = 3;
        hero.GoldSkill = 13;
        hero.RedSkill = 32;
        // The other three heroes take keys 1 to 3, which puts C003 at key 4. That key is the
        // OrderId the tests expect, not the 3 in the hero's id.
        int heroKey = 1;
        for (const char* other : {"C001", "C002", "C004"}) {
            static_character_attribute row;
            row.CharacterId = other;
            AddRow(heroKey++, row);
        }
        AddRow(heroKey, hero);
        static_weapon_attribute weapon;
        weapon.Dph = 25;
        AddRow(7, weapon);
        int key = 1;
        for (const int quality : {10, 51}) {
            static_upgrade_data stats;
            stats.Code = kWeaponSlot;
            // In this table the CharacterId column carries the quality, so a card at 51 uses the
            // second row and one at 10 the first. Both rows hold the same stats.
            stats.CharacterId = quality;
            stats.BaseAtk = 999;  // base columns are not the hero's
            stats.BaseHp = 999;
            stats.UpgradeATK = 5;
            stats.EvolveATK = 50;
            stats.UpgradeHp = 30;
            stats.EvolveHp = 300;
            stats.LevelCap = kCap;
            AddRow(key++, stats);
        }
        // The tests count on level n costing 100 * n coins and n bottles, up to the cap.
        LevelCosts<static_character_upgrade>(kCap);
    }

    static bool Shown(const engine::Ref<engine::Transform>& mark) { return mark->sceneObject().activeSelf(); }
};

TEST_F(RoleItemTest, HealthAttackAndCostsFollowTheLevel) {
    struct Case {
        int level;
        int hp;
        int dph;
    };
    // Upgrade columns count once per level above the first, evolve columns once in full. Level 3
    // gives 600 + 60 + 300 = 960 health and 60 + 10 + 25 + 50 = 145 attack, where the 25 comes
    // from the hero's weapon row.
    const Case cases[] = {
        {1, 600 + 300, 60 + 25 + 50},  // level 1: the upgrade columns do not count
        {3, 600 + 2 * 30 + 300, 60 + 2 * 5 + 25 + 50},
    };
    RoleItem& card = NewCard<RoleItem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        card.Init(9, "C003", c.level, 51);
        EXPECT_EQ(card.OrderId(), 4);
        EXPECT_EQ(card.HP(), c.hp);
        EXPECT_EQ(card.Dph(), c.dph);
        EXPECT_EQ(card.needCoin(), 100 * c.level);
        EXPECT_EQ(card.needExpBottle(), c.level);
        EXPECT_EQ(card.MaxLevel(), kCap);
        EXPECT_EQ(card.text_level->text(), "Lv." + std::to_string(c.level));
    }
    EXPECT_EQ(card.WeaponId(), 7);
    EXPECT_EQ(card.SkillId(), 25);
    EXPECT_EQ(card.CNname(), "Swarm");
    EXPECT_EQ(card.img_icon->spritePath(), "Icons/C003");
}

TEST_F(RoleItemTest, UpgradeStopsAtTheCapWithTheCapRowsCosts) {
    RoleItem& card = NewCard<RoleItem>();
    card.Init(9, "C003", 2, 51);
    // The card is not initialised again between the two requests, so the second one starts from
    // level 4. Asking for 8 stores 5, with costs of 500 coins and 5 bottles and health 600 + 4 *
    // 30 + 300 = 1020.
    for (const auto& [asked, stored] : {std::pair{4, 4}, std::pair{kCap + 3, kCap}}) {
        SCOPED_TRACE(asked);
        card.UpGradeLevel(asked);
        EXPECT_EQ(card.Level(), stored);
        EXPECT_EQ(card.needCoin(), 100 * stored);
        EXPECT_EQ(card.needExpBottle(), stored);
        EXPECT_EQ(card.HP(), 600 + (stored - 1) * 30 + 300);
        EXPECT_EQ(card.text_level->text(), "Lv." + std::to_string(stored));
    }
    EXPECT_EQ(card.MaxLevel(), kCap);
}

TEST_F(RoleItemTest, CanUpgradeWeighsCoinsAndBottlesNotTheCap) {
    struct Case {
        const char* what;
        int level;
        int coin;
        int bottles;
        bool can;
    };
    // Both costs must be met, and having exactly the amount is enough. The last case is at level 5
    // of 5 and still answers true, so a caller that cares about the cap has to compare Level with
    // MaxLevel itself.
    const Case cases[] = {
        {"just enough", 2, 200, 2, true},
        {"one coin short", 2, 199, 2, false},
        {"one bottle short", 2, 200, 1, false},
        {"at the cap and affordable", kCap, 100 * kCap, kCap, true},
    };
    RoleItem& card = NewCard<RoleItem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        card.Init(9, "C003", c.level, 51);
        PlayerData::Coin = c.coin;
        PlayerData::PropsData.ExpBottle = c.bottles;
        EXPECT_EQ(card.CanUpgrade(), c.can);
    }
}

TEST_F(RoleItemTest, SkillsAndBadgeOfTheQuality) {
    RoleItem& card = NewCard<RoleItem>();
    card.Init(9, "C003", 1, 51);
    // Quality 51 brings the green, blue, purple and gold skills in that order; the red one, 32,
    // stays out.
    EXPECT_EQ(card.weaponSkills(), (std::vector<int>{1, 12, 3, 13}));
    EXPECT_TRUE(card.trans_quaImg->sceneObject().activeSelf());
    EXPECT_EQ(card.text_quaUp->text(), "Ⅰ");
    // The same card is initialised again at a plain quality, so the skills and the badge of the
    // earlier Init must be cleared.
    card.Init(9, "C003", 1, 10);
    EXPECT_TRUE(card.weaponSkills().empty());
    EXPECT_FALSE(card.trans_quaImg->sceneObject().activeSelf());
}

TEST_F(RoleItemTest, TheHeroInUseIsMarkedWhateverItsSelection) {
    RoleItem& inUse = NewCard<RoleItem>();
    inUse.Init(9, "C003", 1, 51);
    RoleItem& other = NewCard<RoleItem>();
    other.Init(10, "C003", 1, 51);
    // Both cards are the same hero at the same level and quality, so only the item id can tell
    // which one is in use.
    PlayerData::NowUseRoleItemId = 9;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        inUse.SetSynState(selected, false);
        other.SetSynState(selected, false);
        EXPECT_TRUE(Shown(inUse.trans_use));
        EXPECT_FALSE(Shown(other.trans_use));
        EXPECT_EQ(Shown(inUse.trans_select), selected);
    }
    // The second argument locks the card, which shows the lock and also stops its button from
    // taking presses.
    inUse.SetSynState(false, true);
    EXPECT_TRUE(Shown(inUse.trans_lock));
    EXPECT_FALSE(inUse.btn_click->interactable());
}

TEST_F(RoleItemTest, AnUnknownHeroIsLoggedAndHasNoStats) {
    RoleItem& card = NewCard<RoleItem>();
    card.Init(9, "C999", 2, 51);
    EXPECT_EQ(card.OrderId(), 0);
    EXPECT_EQ(card.HP(), 0);
    EXPECT_EQ(card.Dph(), 0);
    EXPECT_EQ(card.img_icon->spritePath(), "");
    EXPECT_EQ(card.needCoin(), 200) << "the level's cost is still known";
}

TEST_F(RoleItemTest, ThePressOpensTheDetailPanelAndThePoolHoldsTheHeroInUse) {
    LobbyUIController& lobby = engine::SceneObject::create("Lobby").addComponent<LobbyUIController>();
    engine::SceneObject& panelObject = engine::SceneObject::create("RoleInfoPanel");
    panelObject.setActive(false);
    lobby.RoleInfoPanel = &panelObject.addComponent<RoleInfoPanel>();
    RoleView& view = engine::SceneObject::create<engine::RectTransform>("RoleView").addComponent<RoleView>();
    view.rolesTra =
        &static_cast<engine::RectTransform&>(engine::widgets::object("List", view.transform()).transform());
    view.Pool = &engine::widgets::object("Pool", view.transform()).transform();
    lobby.RoleView = &view;

    // A sibling placed ahead of the card. Without it the card would be child 0 anyway, and the
    // last check could not tell that SetInBack moves it to the front.
    engine::widgets::object("First", *view.rolesTra);
    RoleItem& card = NewCard<RoleItem>(view.rolesTra.get());
    card.Init(9, "C003", 1, 51);
    card.btn_click->onClick().invoke();
    // The panel is checked after half a second of simulated time, not directly on the press.
    runner.advance(0.5f);
    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_EQ(lobby.RoleInfoPanel->OpenRole.get(), &card);

    card.SetInPool();
    EXPECT_EQ(card.transform().parent(), view.Pool.get());
    card.SetInBack();
    EXPECT_EQ(card.transform().parent(), view.rolesTra.get());
    EXPECT_EQ(view.rolesTra->child(0), &card.transform());
}

}  // namespace
}  // namespace game::testing
