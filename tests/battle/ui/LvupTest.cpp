// The level-up card choice: the pool, the cards it shows, what a pick raises,
// how the pool keeps in step, and level-ups that come faster than picks.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/data/BattleTables.h"
#include "tests/battle/ui/HudFixture.h"

namespace game::testing {
namespace {

// These tests follow a level-up from the draw to the pick. Cards are drawn from the panel's
// CanUseList, a pick raises an entry in the hero's weapon or buff list or adds one, and the pool
// then drops what can no longer be offered. As the draw decides which cards appear, tests that
// need a given item open the panel with a level-up, overwrite card 0 through Init and then pick
// it. Time is held during a choice, so the waits here count real time.
class LvupTest : public HudFixture {
protected:
    // Adds the levels of both lists, so a pick counts as one whether it adds a new entry at level
    // 1 or raises an owned one. This lets a test check a pick without knowing which card was
    // drawn.
    int LevelSum() const {
        int sum = 0;
        for (const auto* list : {&heroes->HeroWeapons, &heroes->HeroBuffs}) {
            for (const LvupItem& item : *list) sum += item.Lv;
        }
        return sum;
    }
};

std::vector<std::string> Ids(const std::vector<LvupItem>& items) {
    std::vector<std::string> ids;
    for (const LvupItem& item : items) ids.push_back(item.WeaponID);
    return ids;
}

// Reads the pool afresh on each call, so it can be asked again after every pick.
bool InPool(const LvupController& panel, const std::string& id) {
    const auto ids = Ids(panel.CanUseList);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(LvupTest, ThePoolHoldsTheHerosWeaponEverySecondaryWeaponAndEveryBuff) {
    // The whole vectors are compared, so order and levels count too: the hero's own weapon first
    // at level 1, then weapons and buffs in table order at level 0.
    std::vector<LvupItem> expected = {{"J001", 1, 0}};
    // A weapon can have a second row for its six-star form, as W003 does, so taking only star 1
    // lists it once. The letter test leaves out the heroes' main weapons, whose ids start with J.
    for (const auto& [key, row] : *static_weapon_attribute::Tables) {
        if (row.Star == 1 && row.WeaponId.front() == 'W') expected.emplace_back(row.WeaponId, 0, 0);
    }
    for (const auto& [key, row] : *static_buff_data::Tables) expected.emplace_back(row.WeaponId, 0, 0);
    EXPECT_EQ(Panel().CanUseList, expected);
}

TEST_F(LvupTest, ALevelUpPausesOffersThreeCardsAndAPickResumes) {
    LevelUp();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(hero->log.contains("LvUp()"));
    ASSERT_TRUE(driver.isShown(kPanel));
    EXPECT_FLOAT_EQ(JoystickScale(), 0);
    // A set folds duplicates together, so a size of three proves that no item was offered twice.
    std::set<std::string> offered;
    for (int k = 0; k < LvupController::kCards; ++k) {
        EXPECT_TRUE(driver.isShown(CardPath(k)));
        EXPECT_TRUE(driver.interactable(CardPath(k, "bg")));
        EXPECT_NE(driver.text(CardPath(k, "Name")), "");
        offered.insert(Panel().cardItems[static_cast<std::size_t>(k)].ItemID());
    }
    EXPECT_EQ(offered.size(), 3u) << "three different cards";
    for (const std::string& id : offered) EXPECT_TRUE(InPool(Panel(), id)) << id;

    // The pick: every card off, the others masked, the panel gone after 0.5 s, the fight back after 1 s.
    const std::string picked = Panel().cardItems[1].ItemID();
    ASSERT_TRUE(driver.press(CardPath(1, "bg")));
    EXPECT_FALSE(driver.interactable(CardPath(0, "bg")));
    EXPECT_TRUE(driver.isShown(CardPath(0, "mask")));
    EXPECT_FALSE(driver.isShown(CardPath(1, "mask")));
    // Lands between the two deadlines: at 0.6 s the panel must be gone while the fight is still
    // held. The next 0.5 s brings the total to 1.1 s, past the moment the fight resumes.
    driver.advance(0.6f);
    EXPECT_FALSE(driver.isShown(kPanel));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    driver.advance(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), GlabolData::GameTimeScale);
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
    // The first letter of an id tells its list: F for buffs, the others for weapons.
    const auto& owned = picked.front() == 'F' ? heroes->HeroBuffs : heroes->HeroWeapons;
    const auto ids = Ids(owned);
    EXPECT_NE(std::find(ids.begin(), ids.end(), picked), ids.end()) << picked << " is owned after the pick";

    // The next level-up draws again and shows the cards at their own size.
    LevelUp();
    EXPECT_TRUE(driver.isShown(kPanel));
    EXPECT_FALSE(driver.isShown(CardPath(0, "mask")));
    // Card 1 is the one picked before, so a scale left over from its pick would show here.
    EXPECT_FLOAT_EQ(Panel().cardItems[1].view.root->transform().localScale().x, 1);
}

TEST_F(LvupTest, ACardShowsTheLevelThePickGives) {
    // The card shows the level after the pick, so the lit stars are the owned level plus one: W003
    // owned at 2 lights 3. Owned at 5 the pick would give 6, which switches to the six-star row,
    // its B icon and its art. The badge marks an item not yet owned or an evolution.
    const struct {
        const char* id;
        int owned;  // 0: not owned
        int kind;
        int litStars;  // -1: the six-star art instead
        bool badge;
        const char* icon;
        bool skillText;  // the row's Skill, else SkillUpDesc
    } cases[] = {
        {"W003", 0, CardItem::kUpgrade, 1, true, "Icons/W003A", true},
        {"W003", 2, CardItem::kUpgrade, 3, false, "Icons/W003A", false},
        {"W003", 4, CardItem::kUpgrade, 5, false, "Icons/W003A", false},
        {"W003", 5, CardItem::kEvolution, -1, true, "Icons/W003B", true},
        {"J001", 1, CardItem::kUpgrade, 2, false, "Icons/J001A", false},
    };
    // Opens the panel first, since the card's parts can only be seen while it is shown. Init then
    // rewrites card 0 in place for each row.
    LevelUp();
    CardItem& card = Panel().cardItems[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " owned at " << c.owned);
        heroes->HeroWeapons = {{"J001", c.id == std::string("J001") ? c.owned : 1, 0}};
        if (c.owned && c.id != std::string("J001")) heroes->HeroWeapons.emplace_back(c.id, c.owned, 0);
        // The second argument matches the pool's entry, 1 for the main weapon and 0 for the rest.
        // The level shown has to come from the hero's list instead: W003 is passed 0 in all of its
        // rows, yet lights 1, 3 or 5 stars.
        card.Init(c.id, c.id == std::string("J001") ? 1 : 0, true);
        EXPECT_EQ(card.Kind(), c.kind);
        ASSERT_NE(card.weaponTab, nullptr);
        EXPECT_EQ(card.weaponTab->Star, c.kind == CardItem::kEvolution ? 6 : 1);
        EXPECT_EQ(driver.isShown(CardPath(0, "New")), c.badge);
        EXPECT_EQ(driver.sprite(CardPath(0, "icon")), c.icon);
        EXPECT_EQ(driver.text(CardPath(0, "Desc")),
                  c.skillText ? card.weaponTab->Skill : card.weaponTab->SkillUpDesc);
        EXPECT_EQ(driver.text(CardPath(0, "Name")), card.weaponTab->EnglishName);
        EXPECT_EQ(driver.isShown(CardPath(0, "SixStar")), c.litStars < 0);
        EXPECT_EQ(driver.isShown(CardPath(0, "Stars")), c.litStars >= 0);
        // The first condition skips the loop for an evolution, whose row of stars is hidden.
        for (int i = 0; c.litStars >= 0 && i < CardView::kStars; ++i) {
            const std::string star = CardPath(0, "Stars/Star" + std::to_string(i + 1));
            EXPECT_EQ(driver.sprite(star), i < c.litStars ? "Sprite/star" : "Sprite/star_empty")
                << "star " << i;
        }
    }
    // A buff shows its name and its description column.
    heroes->HeroBuffs = {{"F004", 2, 0}};
    card.Init("F004", 0, true);
    EXPECT_EQ(card.Kind(), CardItem::kBuff);
    ASSERT_NE(card.buffTab, nullptr);
    EXPECT_EQ(driver.text(CardPath(0, "Name")), card.buffTab->EnglishName);
    EXPECT_EQ(driver.text(CardPath(0, "Desc")), card.buffTab->ChineseName);
    EXPECT_EQ(driver.sprite(CardPath(0, "icon")), "Icons/F004");
    EXPECT_FALSE(driver.isShown(CardPath(0, "New")));
}

TEST_F(LvupTest, TheStarThePickLightsBlinksOnRealTime) {
    LevelUp();
    // Owned at level 2, the weapon would gain its third star from this pick, so Star3 blinks and
    // Star2 stays solid.
    heroes->HeroWeapons.emplace_back("W003", 2, 0);
    Panel().cardItems[0].Init("W003", 0, true);
    const std::string blinking = CardPath(0, "Stars/Star3");
    driver.advance(0.6f + 0.3f);  // faded out while the fight stands still
    EXPECT_NEAR(driver.color(blinking).a, CardItem::kBlinkAlpha, 0.05f);
    EXPECT_FLOAT_EQ(driver.color(CardPath(0, "Stars/Star2")).a, 1);
    driver.advance(0.3f);
    EXPECT_NEAR(driver.color(blinking).a, 1, 0.05f);
    ASSERT_TRUE(driver.press(CardPath(0, "bg")));
    EXPECT_FLOAT_EQ(driver.color(blinking).a, 1) << "the pick stops the blink";
}

TEST_F(LvupTest, APickRaisesAWeaponOrABuffThroughTheBattle) {
    // Each row is one item, the level owned before the pick and the effect expected after it. An
    // empty call means the logs are not checked for that row, not that they must be empty.
    const struct {
        const char* id;
        int owned;
        const char* call;  // on the hero manager or the spawner; "" for none
        int* setting;      // the battle-wide level raised, or null
    } cases[] = {
        {"J001", 1, "ChangeMainWeaponLv(2)", nullptr},
        {"W001", 0, "W001Skill(1)", nullptr},
        {"W002", 3, "InsW002(4)", nullptr},
        {"W003", 0, "", nullptr},
        {"F001", 0, "", &GlabolData::BulletScale},
        {"F002", 1, "TotalManaChange()", &GlabolData::MoreAckSpdLv},
        {"F0010", 2, "TotalManaChange()", &GlabolData::MoreAckSpdLv},
        {"F003", 0, "", &GlabolData::BulletSpdPlus},
        {"F004", 0, "", &GlabolData::ReductionDmg},
        {"F005", 3, "", &GlabolData::ExpPlus},
        {"F006", 0, "", &GlabolData::HpRegen},
        {"F008", 0, "", &GlabolData::MoveSpeedLv},
        {"F009", 0, "", &GlabolData::MoreAckSpdLv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const bool buff = c.id[0] == 'F';
        heroes->HeroWeapons = {{"J001", 1, 0}};
        heroes->HeroBuffs.clear();
        // J001 is already in the list, so adding it again would give the hero the same weapon
        // twice.
        if (c.owned && std::string(c.id) != "J001")
            (buff ? heroes->HeroBuffs : heroes->HeroWeapons).emplace_back(c.id, c.owned, 0);
        GlabolData::RefreshData();
        // F002, F009 and F0010 share this one setting, so it is preset to the level the row claims
        // to own. F002 owned at 1 starts from 1 and must end at 2.
        GlabolData::MoreAckSpdLv = buff ? c.owned : 0;
        // Cleared for every row, since a call recorded by an earlier row could otherwise satisfy
        // this one.
        heroes->log.clear();
        spawner->log.clear();
        LevelUp();
        Panel().cardItems[0].Init(c.id, std::string(c.id) == "J001" ? 1 : 0, true);
        Pick(0);
        const auto& owned = buff ? heroes->HeroBuffs : heroes->HeroWeapons;
        const auto it =
            std::find_if(owned.begin(), owned.end(), [&](const LvupItem& i) { return i.WeaponID == c.id; });
        ASSERT_NE(it, owned.end());
        EXPECT_EQ(it->Lv, c.owned + 1);
        if (*c.call) {
            EXPECT_TRUE(heroes->log.contains(c.call) || spawner->log.contains(c.call));
        }
        if (c.setting) {
            EXPECT_EQ(*c.setting, c.owned + 1);
        }
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(LvupTest, ThePoolDropsWhatCanNoLongerBeOffered) {
    LvupController& panel = Panel();
    // An evolution that reaches six stars leaves the pool.
    heroes->HeroWeapons = {{"J001", 1, 0}, {"W003", 5, 0}};
    LevelUp();
    panel.cardItems[0].Init("W003", 0, true);
    Pick(0);
    EXPECT_EQ(heroes->HeroWeapons[1].Lv, 6);
    EXPECT_FALSE(InPool(panel, "W003"));

    // The sixth weapon: only owned weapons stay on offer.
    heroes->HeroWeapons = {{"J001", 2, 0}, {"W001", 1, 0}, {"W002", 1, 0}, {"W003", 6, 0}, {"W004", 1, 0}};
    LevelUp();
    panel.cardItems[0].Init("W006", 0, true);
    Pick(0);
    for (const char* gone : {"W007", "W008", "W009"}) EXPECT_FALSE(InPool(panel, gone)) << gone;
    for (const char* kept : {"J001", "W001", "W006", "F001"}) EXPECT_TRUE(InPool(panel, kept)) << kept;

    // A buff picked for the fifth time leaves; the sixth buff keeps only owned buffs.
    heroes->HeroBuffs = {{"F001", 4, 0}, {"F002", 1, 0}, {"F003", 1, 0}, {"F004", 1, 0}, {"F005", 1, 0}};
    LevelUp();
    panel.cardItems[0].Init("F001", 0, true);
    Pick(0);
    EXPECT_FALSE(InPool(panel, "F001"));
    LevelUp();
    panel.cardItems[0].Init("F006", 0, true);
    Pick(0);
    for (const char* gone : {"F008", "F009", "F0010"}) EXPECT_FALSE(InPool(panel, gone)) << gone;
    for (const char* kept : {"F002", "F006", "W001"}) EXPECT_TRUE(InPool(panel, kept)) << kept;
    // Pool entries keep their starting level of 0 or 1 and do not follow the hero's. J001 is owned
    // at 2 here, yet its entry must not exceed 1.
    for (const LvupItem& item : panel.CanUseList) EXPECT_LE(item.Lv, 1) << item.WeaponID;
}

TEST_F(LvupTest, AShortPoolOffersWhatItHasAndAnEmptyOneResumesAtOnce) {
    const struct {
        std::vector<LvupItem> pool;
        int cards;
    } cases[] = {
        {{{"W001", 0, 0}, {"F001", 0, 0}}, 2},
        {{{"F002", 0, 0}}, 1},
        {{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        // The pool is replaced for every row because the pick in the row before may have changed
        // it.
        Panel().CanUseList = c.pool;
        ui->AddExp(0, 30, 2, 20, true);
        driver.advance(1);
        EXPECT_EQ(driver.isShown(kPanel), c.cards > 0);
        if (c.cards > 0) {
            EXPECT_EQ(Panel().OfferedCards(), c.cards);
        }
        std::set<std::string> offered;
        for (int k = 0; k < LvupController::kCards; ++k) {
            // With an empty pool the panel never opens, so its cards are not looked up and count
            // as hidden.
            const bool shown = c.cards > 0 && driver.isShown(CardPath(k));
            EXPECT_EQ(shown, k < c.cards) << "card " << k;
            if (shown) offered.insert(Panel().cardItems[static_cast<std::size_t>(k)].ItemID());
        }
        EXPECT_EQ(static_cast<int>(offered.size()), c.cards) << "no card twice";
        if (c.cards > 0) Pick(0);
        EXPECT_FALSE(driver.isShown(kPanel));
        EXPECT_EQ(engine::Time::timeScale(), 1) << "the fight goes on";
    }
}

TEST_F(LvupTest, LevelUpsInOneFrameEachGetTheirOwnChoiceInOrder) {
    // No frame runs between the three calls. The first takes the panel at once and the other two
    // wait, hence a queue of 2 against three LvUp calls.
    for (int lv = 2; lv <= 4; ++lv) ui->AddExp(0, 30, lv, 20, true);
    EXPECT_EQ(hero->log.count("LvUp"), 3);
    EXPECT_EQ(ui->QueuedLevelUps(), 2);
    driver.advance(1);
    for (int choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(choice);
        ASSERT_TRUE(driver.isShown(kPanel));
        EXPECT_TRUE(driver.interactable(CardPath(0, "bg")));
        EXPECT_EQ(engine::Time::timeScale(), 0);
        // Taken before the press, as the pick changes the lists.
        const int before = LevelSum();
        ASSERT_TRUE(driver.press(CardPath(0, "bg")));
        // Past the one second after which a pick ends, so its level has been counted. The further
        // second below gives the next queued choice time to open, or shows after the last one that
        // nothing follows.
        driver.advance(1.1f);
        EXPECT_EQ(LevelSum(), before + 1) << "each choice raises one level";
        driver.advance(1);
    }
    EXPECT_FALSE(driver.isShown(kPanel));
    EXPECT_EQ(ui->QueuedLevelUps(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LvupTest, AWeaponRaisedWithoutThePanelKeepsThePoolInStep) {
    // Applies the item directly, with no level-up and no panel. It must still reach the hero's
    // list, trigger the weapon's effect and keep the pool current.
    ui->ApplyCard("W001", 0);
    ASSERT_EQ(heroes->HeroWeapons.size(), 2u);
    EXPECT_EQ(heroes->HeroWeapons[1], LvupItem("W001", 1, 0));
    EXPECT_TRUE(spawner->log.contains("W001Skill(1)"));
    EXPECT_FALSE(driver.isShown(kPanel));

    // One level below the top, so that a single raise reaches 6 and the pool has to drop the main
    // weapon.
    heroes->HeroWeapons[0].Lv = 5;
    ui->ApplyCard("J001", 1);
    EXPECT_EQ(heroes->HeroWeapons[0].Lv, 6);
    EXPECT_TRUE(heroes->log.contains("ChangeMainWeaponLv(6)"));
    EXPECT_FALSE(InPool(Panel(), "J001"));
}

}  // namespace
}  // namespace game::testing
