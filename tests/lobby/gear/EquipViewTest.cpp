// The equipment tab in the built lobby: building and seating the cards, its
// red-dot rules and their order, sorting, the counting totals, its buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/BattleTables.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/gear/EquipSyntheticView.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyView.h"
#include "tests/lobby/gear/GearViewsFixture.h"

namespace game {
namespace {

using testing::Gear;
using testing::Hero;
using testing::kEquipped;

// Builds the whole lobby from a made-up inventory, drives it by view switches, button presses and
// frame steps, and compares cards, slots, red dots and labels with what that inventory implies.
// Tests go through Open, which leaves the lobby on the battle view, so those that need the tab on
// screen call ShowEquipView afterwards. Coins, props, attack and health are PlayerData statics
// shared with the views; a test writes them before Open when the opening has to see them, and
// later when it wants a change noticed.
constexpr const char* kList = "Canvas/EquipView/equipsTraView/equipsTra";
constexpr int kHeroId = 100;

class EquipViewTest : public testing::GearViewsFixture {
protected:
    // Puts an equipped hero in front of the gear, so even an empty list gives a hero in use. The
    // list is taken by value because it is changed and moved on, which lets a table of cases pass
    // its own lists without losing them.
    void Open(std::vector<BackpackItemData> gear) {
        gear.insert(gear.begin(), Hero(kHeroId, "C001", 4, QualityType::Q20, kEquipped));
        OpenWith(std::move(gear), kHeroId, "C001");
    }
    // Runs one frame after the switch, so checks see the view after an update and not just after
    // OpenView returns.
    void ShowEquipView() {
        Lobby().OpenView(ViewType::Equip);
        ui.step();
    }
    std::string Text(const std::string& path) const { return ui.text(std::string(kEquipView) + "/" + path); }
};

TEST_F(EquipViewTest, TheOpeningBuildsACardPerItemSeatsTheEquippedOnesAndEndsOnTheBattleView) {
    // Starts before Open because the seating messages checked below are written during the
    // opening.
    const engine::LogCapture log;
    // Hero 101 sits between the gear entries to show that heroes get no equipment card and leave
    // the order of the others alone.
    Open({Gear(1, "NK01", EquipType::Necklace, 3, QualityType::Q20), Hero(101, "C002", 1, QualityType::Q10),
          Gear(2, "GL01", EquipType::Gloves, 5, QualityType::Q30, kEquipped),
          Gear(3, "AR01", EquipType::Cuirass, 1, QualityType::Q10)});

    std::vector<int> cards;
    for (const auto& card : Player().AllEquips) cards.push_back(card->ItemId());
    EXPECT_EQ(cards, (std::vector<int>{1, 2, 3}));
    // Item 2 has left the list because its card was moved under its slot, not copied there.
    EXPECT_EQ(Shown<EquipItem>(&ui.find(kList).transform()), (std::vector<int>{1, 3}));

    const EquipView& view = Equips();
    const std::size_t gloves = view.SlotOf(EquipType::Gloves);
    ASSERT_LT(gloves, view.ServiceDecks.size());
    EquipItem& seated = EquipCard(2);
    // The slot's binding and the card's place in the scene are separate state, so both are
    // checked: the card must be bound, parented to the slot, scaled to 1.1 and at the slot's
    // origin.
    EXPECT_EQ(view.ServiceDecks[gloves].BindEquip.get(), &seated);
    EXPECT_EQ(seated.transform().parent(), view.ServiceDeckTras[gloves].get());
    EXPECT_EQ(seated.transform().localScale(), (engine::Vec3{1.1f, 1.1f, 1.1f}));
    EXPECT_EQ(seated.transform().localPosition(), (engine::Vec3{}));
    for (const ServiceDeck& deck : view.ServiceDecks) {
        if (deck.EquipType != EquipType::Gloves) {
            EXPECT_FALSE(deck.BindEquip) << static_cast<int>(deck.EquipType);
        }
    }
    EXPECT_TRUE(log.contains("_data.ItemId:2"));
    EXPECT_FALSE(log.contains("_data.ItemId:1"));
    EXPECT_TRUE(ui.isShown("Canvas/LobbyView"));
    EXPECT_FALSE(ui.isShown(kEquipView));
}

TEST_F(EquipViewTest, AnEquippedEntryWithoutACardIsLoggedAndTheOthersAreStillSeated) {
    Open({Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q20, kEquipped),
          Gear(2, "GL01", EquipType::Gloves, 1, QualityType::Q20, kEquipped)});
    // Removes the card and then puts the entry back by hand, which leaves an equipped entry that
    // has no card behind it.
    Lobby().RemoveEquips({1});
    Player().backpackItemDatas.push_back(
        Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q20, kEquipped));
    // Created after the opening, so only messages from showing the view count.
    const engine::LogCapture log;
    ShowEquipView();
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "no card for equipped item 1"));
    const EquipView& view = Equips();
    EXPECT_EQ(view.ServiceDecks[view.SlotOf(EquipType::Gloves)].BindEquip.get(), &EquipCard(2));
}

TEST_F(EquipViewTest, ShowingTheViewShowsTheHeroInUseItsWeaponAndTheTotals) {
    Open({Gear(1, "NK01", EquipType::Necklace, 3, QualityType::Q20, kEquipped)});
    ShowEquipView();

    // NowUseRoleItem is held as a more general type; the cast gives null for another kind of item,
    // and the assert stops the test before WeaponId is read.
    const auto* hero = dynamic_cast<const RoleItem*>(PlayerData::NowUseRoleItem.get());
    ASSERT_NE(hero, nullptr);
    for (const char* model : {"C001", "C002", "C003"}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(ui.isShown(std::string(kEquipView) + "/rolesShownTra/" + model),
                  std::string(model) == "C001");
    }
    const std::string weapon = static_weapon_attribute::Find(hero->WeaponId())->WeaponId;
    EXPECT_EQ(ui.sprite(std::string(kEquipView) + "/btn_weapon/img_weaponIcon"), "Icons/" + weapon + "A");
    // The 4 is the one Open gives the hero.
    EXPECT_EQ(Text("btn_weapon/text_weaponLevel"), "Lv.4");
    EXPECT_EQ(Text("text_atkValueLine/text_atkValue"), std::to_string(PlayerData::ATK));
    EXPECT_EQ(Text("text_hpValueLine/text_hpValue"), std::to_string(PlayerData::HP));
    const auto& end = Equips().endPos;
    // The end position is derived from the second slot: 10 to the right and 400 down. A slot at
    // (0, 0, 0) would give (10, -400, 0).
    const engine::Vec3 second = Equips().ServiceDeckTras[1]->localPosition();
    EXPECT_EQ(end, (engine::Vec3{second.x + 10, second.y - 400, second.z}));
}

TEST_F(EquipViewTest, TheTabDotFollowsItsRuleAndTheCharacterViewLeavesOutTheHeroMerge) {
    struct Case {
        const char* what;
        std::vector<BackpackItemData> items;
        int expBottles;
        bool onEquipView;    // shown or hidden, with every term
        bool onLeavingRole;  // without the hero merge
    };
    // The cases make one term true at a time. Only the hero merge separates the two columns: with
    // three equal heroes the dot is on after the equipment view but off after the character view.
    const Case cases[] = {
        {"nothing to do", {}, 0, false, false},
        {"three heroes of one weapon and quality to merge",
         {Hero(101, "C002", 1, QualityType::Q10), Hero(102, "C002", 1, QualityType::Q10),
          Hero(103, "C002", 1, QualityType::Q10)},
         0,
         true,
         false},
        {"a necklace for the empty slot",
         {Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q20)},
         0,
         true,
         true},
        {"the hero in use can level up", {}, 100, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each pass, zero included, because the static would otherwise keep the bottles of
        // an earlier case.
        PlayerData::PropsData.ExpBottle = c.expBottles;
        Open(c.items);
        ShowEquipView();
        EXPECT_EQ(TabDot(), c.onEquipView);
        // Leaving a view works out the dot again. The first switch hides the equipment view, and
        // the pair after it hides the character view, whose rule has no hero merge.
        Lobby().OpenView(ViewType::Battle);
        EXPECT_EQ(TabDot(), c.onEquipView);
        Lobby().OpenView(ViewType::Role);
        Lobby().OpenView(ViewType::Battle);
        EXPECT_EQ(TabDot(), c.onLeavingRole);
    }
}

TEST_F(EquipViewTest, TheTabDotRuleStopsAtTheFirstTrueTermSoTheEmptySlotMarksWaitForTheShow) {
    Open({Hero(101, "C002", 1, QualityType::Q10), Hero(102, "C002", 1, QualityType::Q10),
          Hero(103, "C002", 1, QualityType::Q10), Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q20)});
    EquipItem& necklace = EquipCard(1);
    // Turns the mark off first, so that a lit mark further down can only come from the call under
    // test.
    necklace.SetRedDotActive(false, false, true);

    // With true the three heroes settle the answer and the empty-slot rule is not reached. With
    // false that rule has to run, and it marks the card as a side effect.
    EXPECT_TRUE(EquipView::EquipTabDot(true));
    EXPECT_FALSE(DotShown(necklace.img_redDotForEquip)) << "the hero merge came first";
    EXPECT_TRUE(EquipView::EquipTabDot(false));
    EXPECT_TRUE(DotShown(necklace.img_redDotForEquip)) << "without it the empty-slot rule ran";

    necklace.SetRedDotActive(false, false, true);
    ShowEquipView();
    EXPECT_TRUE(DotShown(necklace.img_redDotForEquip)) << "the show marks the cards whatever the dot";
}

TEST_F(EquipViewTest, AnEmptySlotMarksEveryFittingCardUntilOneIsSeated) {
    Open({Gear(1, "NK01", EquipType::Necklace, 1, QualityType::Q20),
          Gear(2, "NK02", EquipType::Necklace, 1, QualityType::Q10),
          Gear(3, "GL01", EquipType::Gloves, 1, QualityType::Q10, kEquipped)});
    EquipView& view = Equips();

    // CanEquip both answers and sets the marks, so it has to run before the marks are read.
    EXPECT_TRUE(view.CanEquip());
    EXPECT_TRUE(DotShown(EquipCard(1).img_redDotForEquip));
    EXPECT_TRUE(DotShown(EquipCard(2).img_redDotForEquip));
    EXPECT_FALSE(DotShown(EquipCard(3).img_redDotForEquip)) << "its slot is filled";

    // Item 1 fills the necklace slot, so item 2 loses its mark as well, although it is still
    // unseated. The second CanEquip call comes before the marks are read again.
    view.Seat(EquipCard(1), view.SlotOf(EquipType::Necklace));
    EXPECT_FALSE(view.CanEquip());
    for (int id : {1, 2, 3}) EXPECT_FALSE(DotShown(EquipCard(id).img_redDotForEquip)) << id;
}

TEST_F(EquipViewTest, NoEquipmentGivesNoGearTerm) {
    Open({});
    EXPECT_FALSE(Equips().CanEquip());
    EXPECT_FALSE(Equips().GetCanUp());
    EXPECT_FALSE(Equips().CanSyn());
}

TEST_F(EquipViewTest, ASeatedItemCanBeUpgradedAsTheCardLastFoundIt) {
    // Given before Open, so the drawings are there when the gloves are seated.
    PlayerData::PropsData.changeDrawings(static_cast<int>(EquipType::Gloves), 5);
    Open({Gear(1, "GL01", EquipType::Gloves, 1, QualityType::Q20, kEquipped),
          Gear(2, "NK01", EquipType::Necklace, 1, QualityType::Q20)});
    ShowEquipView();
    EXPECT_TRUE(Equips().GetCanUp());

    // Drawings alone are not enough for an upgrade. The frame in between lets the shown card take
    // in the lost coins before the question is asked again.
    PlayerData::Coin = 0;
    ui.step();
    EXPECT_FALSE(Equips().GetCanUp());
}

TEST_F(EquipViewTest, AnUpgradeableSeatedItemLightsTheTabDotFromTheOpeningBeforeTheViewIsShown) {
    const struct {
        const char* what;
        int drawings;
        bool dot;
    } cases[] = {{"drawings for the next level", 5, true}, {"no drawings", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole set of props, so the 5 drawings of the first case cannot reach the
        // second.
        PlayerData::PropsData = {};
        PlayerData::PropsData.changeDrawings(static_cast<int>(EquipType::Gloves), c.drawings);
        Open({Gear(1, "GL01", EquipType::Gloves, 1, QualityType::Q20, kEquipped)});
        // Makes sure the dot comes from the opening and not from a show of the view.
        ASSERT_FALSE(ui.isShown(kEquipView));
        EXPECT_EQ(EquipCard(1).IsCandUp(), c.dot) << "found when it was seated";
        EXPECT_EQ(TabDot(), c.dot);
        if (c.dot) CaptureUncovered("equip-tab-dot");
    }
    // Still hidden, the rule reads what the player holds now.
    PlayerData::PropsData.changeDrawings(static_cast<int>(EquipType::Gloves), 5);
    // The last case seated the gloves without drawings, so a remembered answer would be false
    // here. No frame runs before either question.
    EXPECT_TRUE(Equips().GetCanUp());
    PlayerData::Coin = 0;
    EXPECT_FALSE(Equips().GetCanUp());
}

TEST_F(EquipViewTest, TheSortButtonCyclesLevelQualitySlotAndNamesTheOrderInForce) {
    // (level, quality, slot): 1 (5, 30, belt), 2 (9, 20, gloves), 3 (5, 50, shoes), 4 (1, 30, gloves).
    Open({Gear(1, "BT01", EquipType::Belt, 5, QualityType::Q30),
          Gear(2, "GL01", EquipType::Gloves, 9, QualityType::Q20),
          Gear(3, "SH01", EquipType::Shoes, 5, QualityType::Q50),
          Gear(4, "GL02", EquipType::Gloves, 1, QualityType::Q30)});
    ShowEquipView();
    const std::string label = std::string(kEquipView) + "/btn_sort/Text";
    EXPECT_EQ(ui.text(label), LobbyText::Get("ui_by_level"));
    // Items 1 and 3 share level 5 and 1 stays ahead, although 3 has the higher quality.
    EXPECT_EQ(Shown<EquipItem>(&ui.find(kList).transform()), (std::vector<int>{2, 1, 3, 4}));

    struct Step {
        int sortIndex;
        const char* label;
        std::vector<int> order;
    };
    // Ties keep the order before the press, so the sequence matters. From 2, 1, 3, 4 quality gives
    // 3, then 1 before 4, then 2; slot then puts gloves 4 before 2, followed by belt and shoes;
    // level leads back to the start.
    const Step steps[] = {
        {EquipView::kByQuality, "ui_by_quality", {3, 1, 4, 2}},
        {EquipView::kBySlot, "ui_by_slot", {4, 2, 1, 3}},  // equal slots keep the quality order
        {EquipView::kByLevel, "ui_by_level", {2, 1, 3, 4}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        PressAndSettle(std::string(kEquipView) + "/btn_sort");
        EXPECT_EQ(Equips().sortIndex, s.sortIndex);
        EXPECT_EQ(ui.text(label), LobbyText::Get(s.label));
        EXPECT_EQ(Shown<EquipItem>(&ui.find(kList).transform()), s.order);
    }
}

TEST_F(EquipViewTest, TheTotalsCountToNewValuesAndARecountStartsFromWhatIsShown) {
    Open({});
    ShowEquipView();
    EquipView& view = Equips();
    const std::string atk = std::string(kEquipView) + "/text_atkValueLine/text_atkValue";
    const std::string hp = std::string(kEquipView) + "/text_hpValueLine/text_hpValue";
    const int atk0 = PlayerData::ATK;
    const int hp0 = PlayerData::HP;
    // Lets any count begun by the show run out, so the next one starts from settled numbers.
    ui.advance(0.3f);

    PlayerData::ATK = atk0 + 1000;
    PlayerData::HP = hp0 + 2000;
    view.RefreshValue();
    ui.advance(0.125f);
    // Only strict bounds are checked, since the exact number depends on how the frames fall.
    const int atkHalf = std::stoi(ui.text(atk));
    EXPECT_GT(atkHalf, atk0);
    EXPECT_LT(atkHalf, atk0 + 1000);

    // Back down before the count ends: the new count leaves from the number on screen.
    PlayerData::ATK = atk0;
    view.RefreshValue();
    ui.step();
    // The margin of 100 covers one frame of counting. A count that jumped to its old target first
    // would show about atk0 + 1000.
    EXPECT_NEAR(std::stoi(ui.text(atk)), atkHalf, 100);
    ui.advance(0.3f);
    EXPECT_EQ(ui.text(atk), std::to_string(atk0));
    // Health was still counting when the second refresh came, and must reach its target all the
    // same.
    EXPECT_EQ(ui.text(hp), std::to_string(hp0 + 2000));
    EXPECT_FALSE(view.isChange);
}

TEST_F(EquipViewTest, TheButtonsOpenTheirViewsWithTheTabBarHidden) {
    struct Case {
        const char* button;
        const char* view;
    };
    const Case cases[] = {
        {"btn_changeRole", "Canvas/RoleView"},
        {"btn_weapon", "Canvas/RoleView"},
        {"btn_synthetic", "Canvas/EquipSyntheticView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The lobby is opened anew for each button, because a press leaves the equipment view and
        // hides the tab bar.
        Open({});
        ShowEquipView();
        ASSERT_TRUE(ui.press(std::string(kEquipView) + "/" + c.button));
        EXPECT_TRUE(ui.isShown(c.view));
        EXPECT_FALSE(ui.isShown(kEquipView));
        EXPECT_FALSE(ui.isShown("Canvas/DownBtns"));
    }
}

}  // namespace
}  // namespace game
