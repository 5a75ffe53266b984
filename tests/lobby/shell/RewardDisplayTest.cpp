// Reward icons and cards (ShowRewardItem, RwardItem), the rewards popup and
// the flights home.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/state/UIConst.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/RwardItem.h"
#include "lobby/shell/TipItemFrame.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game {
namespace {

constexpr const char* kPopup = "Canvas/RewardOnLobbyPanel";
constexpr const char* kClose = "Canvas/RewardOnLobbyPanel/Btn_close";
constexpr const char* kIcons = "Canvas/RewardOnLobbyPanel/Body/Root";

// Builds a backpack entry as the server would send it. In these tests the type decides the
// display: 1 is a hero card, 2 a gear card, 3 a drawings icon chosen by subtype, 4 a bottle icon.
// Type 5 has no card of its own.
Backpack Entry(int id, std::string itemId, int type, int subtype, int amount, int quality = 30, int lv = 1) {
    Backpack entry;
    entry.id = id;
    entry.itemId = std::move(itemId);
    entry.type = type;
    entry.subtype = subtype;
    entry.amount = amount;
    entry.quality = quality;
    entry.lv = lv;
    entry.status = 2;  // the server's flag; reward cards never show as equipped
    return entry;
}

// One word per icon or card: "key:amount", "hero:id", "gear:id".
std::vector<std::string> Shown(const engine::Transform& list) {
    std::vector<std::string> shown;
    for (int i = 0; i < list.childCount(); ++i) {
        const engine::SceneObject& child = list.child(i)->sceneObject();
        if (const auto* icon = child.getComponent<RwardItem>()) {
            shown.push_back(std::to_string(icon->ItemId()) + ":" + std::to_string(icon->Number()));
        } else if (const auto* hero = child.getComponent<RoleItem>()) {
            shown.push_back("hero:" + std::to_string(hero->ItemId()));
        } else if (const auto* gear = child.getComponent<EquipItem>()) {
            shown.push_back("gear:" + std::to_string(gear->ItemId()));
        }
    }
    return shown;
}

// Children that still take touches somewhere in their shown subtree.
std::vector<bool> Touchable(const engine::Transform& list) {
    std::vector<bool> touchable;
    for (int i = 0; i < list.childCount(); ++i) {
        bool any = false;
        for (const engine::Graphic* g :
             list.child(i)->sceneObject().getComponentsInChildren<engine::Graphic>()) {
            any = any || g->raycastTarget();
        }
        touchable.push_back(any);
    }
    return touchable;
}

class RewardDisplayTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        OpenLobby();
    }
    // Makes a new, separately named list under the canvas, so icons from an earlier step don't mix
    // with the next and a path such as "Canvas/List0" names exactly one of them.
    engine::Transform& NewList() {
        return engine::widgets::object("List" + std::to_string(lists_++), ui.find("Canvas").transform())
            .transform();
    }
    // The counters live in global player data, so a change made through this reference is what the
    // reward code sees.
    static PropsData& Props() { return PlayerData::PropsData; }
    // Finds the popup by path at the time of the call; it also works while the popup is closed,
    // which is how the tests open it.
    RewardOnLobbyPanel& Popup() const { return *ui.find(kPopup).getComponent<RewardOnLobbyPanel>(); }
    // Opening tween, first wait and one pop per icon, and a little more.
    void RevealAll(int icons) { ui.advance(0.3f + 0.2f + 0.15f * static_cast<float>(icons) + 0.1f); }

    // GoogleTest builds a new fixture object per test, so numbering starts at 0 again each time.
    int lists_ = 0;
};

// For drawings and bottles an entry carries the new total, not the gain. The icon shows the
// difference without a sign, and the counter is set to the total.
TEST_F(RewardDisplayTest, AReceivedRewardShowsItsCurrenciesInOrderThenItsEntriesAndSetsTheCounters) {
    Reward reward;
    reward.gold = 100;
    reward.diamond = 20;
    reward.energy = 5;
    reward.exp = 30;
    reward.resurrection = 1;
    reward.gene = 0;  // no icon
    reward.whiteSheepKey = 2;
    reward.blackSheepKey = 3;
    // Besides one entry for each known type there are two odd ones: type 5, which must give no
    // icon, and drawings of subtype 9, which still appear, under key 0.
    reward.backpack = {Entry(7, "C001", 1, 1, 1), Entry(8, "NK01", 2, 2, 1), Entry(0, "8", 3, 4, 5),
                       Entry(0, "5", 4, 0, 1),    Entry(0, "x", 5, 0, 9),    Entry(0, "?", 3, 9, 2)};
    Props().changeDrawings(4, 2);  // cuirass drawings held: 2 (the entry says 5)
    Props().changeExpBottle(4);    // bottles held: 4 (the entry says 1)

    engine::Transform& list = NewList();
    Lobby().ShowRewardItem(reward, list);

    // Drawings go from 2 to 5 and show 3; bottles go from 4 to 1 and also show 3. The currencies
    // come in a fixed order, with the zero gene left out, and the entries follow in the order they
    // were sent.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"3:100", "2:20", "15:5", "14:30", "11:1", "12:2", "13:3",
                                                     "hero:7", "gear:8", "8:3", "5:3", "0:2"}));
    EXPECT_EQ(Props().GetDrawingsNumber(4), 5);
    EXPECT_EQ(Props().ExpBottle, 1);
    // Cards of a reward never show as equipped and cannot be pressed.
    const auto* gear = list.child(8)->sceneObject().getComponent<EquipItem>();
    ASSERT_NE(gear, nullptr);
    EXPECT_FALSE(gear->IsUse());
    EXPECT_FALSE(gear->sceneObject().getComponent<engine::Button>()->interactable());
    EXPECT_FALSE(list.child(7)->sceneObject().getComponent<engine::Button>()->interactable());

    // Shown again: the totals are reached already.
    engine::Transform& again = NewList();
    Lobby().ShowRewardItem(reward, again);
    // The entries still say 5 and 1, which the counters now hold, so the difference is 0. The
    // icons stay in the list with 0, and applying the same reward twice doesn't add it twice.
    EXPECT_EQ(Shown(again)[9], "8:0");
    EXPECT_EQ(Shown(again)[10], "5:0");
    EXPECT_EQ(Props().GetDrawingsNumber(4), 5);
    EXPECT_EQ(Props().ExpBottle, 1);

    // Nothing at all gives nothing.
    engine::Transform& empty = NewList();
    Lobby().ShowRewardItem(Reward{}, empty);
    EXPECT_EQ(empty.childCount(), 0);
}

// This overload takes bare entries plus a gold amount. Gold goes last here, unlike in a full
// reward, where it leads.
TEST_F(RewardDisplayTest, AListOfEntriesShowsGoldLastAndOnlyWhenThereIsSome) {
    const std::vector<Backpack> entries = {Entry(0, "5", 4, 0, 3), Entry(9, "NK01", 2, 2, 1)};
    for (const int gold : {0, 50}) {
        SCOPED_TRACE(gold);
        // Starts each round from empty counters. Without it the second round would find three
        // bottles already held and show "5:0" in place of "5:3".
        PlayerData::PropsData = PropsData();
        engine::Transform& list = NewList();
        Lobby().ShowRewardItem(entries, list, gold);
        std::vector<std::string> expected = {"5:3", "gear:9"};
        if (gold != 0) expected.push_back("3:50");
        EXPECT_EQ(Shown(list), expected);
    }
}

// A preview lists gold, then the white key, then the resurrection item, so 12 comes before 11, the
// reverse of a received reward.
TEST_F(RewardDisplayTest, APreviewShowsWhatItGivesAndChangesNoCounter) {
    Reward reward;
    reward.gold = 100;
    reward.whiteSheepKey = 1;
    reward.resurrection = 2;
    reward.energy = reward.exp = reward.gene = 9;  // never previewed
    reward.backpack = {Entry(7, "C001", 1, 1, 1), Entry(0, "8", 3, 4, 4), Entry(0, "5", 4, 0, 2),
                       Entry(0, "x", 5, 0, 6)};
    struct Case {
        bool inGift;
        bool inRedom;
        std::vector<std::string> shown;
        std::vector<bool> touchable;
    };
    // With both flags off the backpack is left out. The gift flag shows each entry as key 16 with
    // its amount, even the unknown type 5. The random flag shows real cards and icons, drops type
    // 5 and lets nothing take touches.
    const std::vector<Case> cases = {
        {false, false, {"3:100", "12:1", "11:2"}, {true, true, true}},
        {true,
         false,
         {"3:100", "12:1", "11:2", "16:1", "16:4", "16:2", "16:6"},
         {true, true, true, true, true, true, true}},
        {false,
         true,
         {"3:100", "12:1", "11:2", "hero:7", "8:4", "5:2"},
         {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("gift ") + (c.inGift ? "on" : "off") + ", random " +
                     (c.inRedom ? "on" : "off"));
        engine::Transform& list = NewList();
        Lobby().ShowRewardItem(reward, list, c.inGift, c.inRedom);
        EXPECT_EQ(Shown(list), c.shown);
        EXPECT_EQ(Touchable(list), c.touchable);
        // Checked after each case, since a preview that touched a counter would spoil the
        // difference shown when the reward really arrives.
        EXPECT_EQ(Props().GetDrawingsNumber(4), 0);
        EXPECT_EQ(Props().ExpBottle, 0);
    }
}

// Key 2 resizes its image to the picture's own size and key 3 keeps the size from the prefab, so
// the two cases cover both ways of fitting.
TEST_F(RewardDisplayTest, AnIconShowsItsItemAndATappableOneOpensTheItemTipAboveIt) {
    struct Case {
        int key;
        const char* picture;
        bool nativeSize;
    };
    for (const Case c : {Case{2, "Sprite/gem", true}, Case{3, "Sprite/coin", false}}) {
        SCOPED_TRACE(c.key);
        engine::Transform& list = NewList();
        RwardItem* icon = RewardIconFactory::Create(list);
        ASSERT_NE(icon, nullptr);
        // Read before initData, because that call may resize the image and the prefab's size would
        // be lost.
        const engine::Vec2 templateSize =
            static_cast<engine::RectTransform&>(icon->img_icon->transform()).sizeDelta();
        icon->initData(c.key, 5, true);

        EXPECT_EQ(icon->img_icon->spritePath(), c.picture);
        const engine::Vec2 size =
            static_cast<engine::RectTransform&>(icon->img_icon->transform()).sizeDelta();
        EXPECT_EQ(size, c.nativeSize ? engine::Sprites::load(c.picture)->size() : templateSize);
        EXPECT_EQ(icon->text_value->text(), "x5");
        // The background follows the item's quality, so the expected sprite is looked up from the
        // icon itself.
        EXPECT_EQ(icon->img_bg->sprite(),
                  UIConst::GetQualityTypeSpriteBg(1, static_cast<int>(icon->QualityType())));

        // A real tap: the press that opens the tip does not close it again.
        ASSERT_TRUE(ui.tap("Canvas/" + list.sceneObject().name() + "/RewardItem(Clone)/btn_click"));
        const TipItemFrame& tip = *Lobby().TipItemFrame;
        EXPECT_TRUE(tip.sceneObject().activeInHierarchy());
        // The tip belongs 50 units above the button. Its position is local to its parent, so the
        // button's world position has to be converted first.
        const engine::Vec3 world = icon->btn_click->transform().position();
        const engine::Vec2 expected = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
        EXPECT_EQ(tip.transform().localPosition(), (engine::Vec3{expected.x, expected.y + 50, 0}));
        // The tip is given time to settle before a tap in the corner, away from the icon, closes
        // it.
        ui.advance(0.35f);
        ui.tapAt({10, 10});
        EXPECT_FALSE(tip.sceneObject().activeInHierarchy());

        // The same icon can be set up again; without the tappable flag its click area is switched
        // off.
        icon->initData(c.key, 5, false);
        EXPECT_FALSE(icon->btn_click->sceneObject().activeSelf());
    }
}

// The panel grows by rows, not by cards, so 1 and 5 cards must give the same height and 6 the next
// one.
TEST_F(RewardDisplayTest, ThePopupFitsItsRowsOfFive) {
    for (const int cards : {1, 5, 6, 11}) {
        SCOPED_TRACE(cards);
        std::vector<Backpack> entries;
        for (int i = 0; i < cards; ++i) entries.push_back(Entry(100 + i, "NK01", 2, 2, 1));
        Popup().OpenPanel(entries, 0, {});
        // Adding 4 before the division rounds up: 5 cards give 9 / 5 = 1 row, 6 give 2 and 11 give
        // 3.
        const int rows = (cards + 4) / 5;
        const auto& grid = static_cast<engine::RectTransform&>(ui.find(kIcons).transform());
        // A row is 150 high, with 30 between rows and 20 at the top and bottom. Two rows make 300
        // + 30 + 40 = 370, and the background behind them 480.
        const float height = static_cast<float>(rows) * 150 + static_cast<float>(rows - 1) * 30 + 2 * 20;
        EXPECT_FLOAT_EQ(grid.sizeDelta().y, height);
        EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(Popup().BG->transform()).sizeDelta().y,
                        height + 110);
        // The reveal has to finish first, because an earlier press would only skip it and leave
        // the popup open for the next round.
        RevealAll(cards);
        ASSERT_TRUE(ui.press(kClose));
        // One frame lets the closed popup drop its icons before it is filled again.
        ui.step();
    }
}

// Follows one popup from opening to the landing of the flights; the steps build on each other and
// can't be reordered.
TEST_F(RewardDisplayTest, ThePopupRevealsIconByIconAndClosingFliesTheCurrenciesHome) {
    Reward reward;
    reward.gold = 10;
    reward.diamond = 5;
    reward.exp = 7;
    reward.whiteSheepKey = 1;
    reward.backpack = {Entry(7, "C001", 1, 1, 1, 40, 3), Entry(8, "NK01", 2, 2, 1, 30, 5),
                       Entry(0, "8", 3, 4, 6)};
    Popup().OpenPanel(reward);
    EXPECT_TRUE(ui.isShown(kPopup));
    const engine::Transform& icons = ui.find(kIcons).transform();
    ASSERT_EQ(Shown(icons),
              (std::vector<std::string>{"3:10", "2:5", "14:7", "12:1", "hero:7", "gear:8", "8:6"}));

    // The icons are created together but switched off, so the reveal is measured by counting
    // active children and not the list's length.
    auto shownIcons = [&icons] {
        int shown = 0;
        for (int i = 0; i < icons.childCount(); ++i)
            shown += icons.child(i)->sceneObject().activeSelf() ? 1 : 0;
        return shown;
    };
    ui.step();
    EXPECT_EQ(shownIcons(), 0);
    // The first icon appears after about 0.2 s and the next 0.15 s later, so these steps land
    // between two pops.
    ui.advance(0.22f);
    EXPECT_EQ(shownIcons(), 1);
    ui.advance(0.15f);
    EXPECT_EQ(shownIcons(), 2);
    RevealAll(7);
    EXPECT_TRUE(Popup().Finish);
    for (int i = 0; i < icons.childCount(); ++i) EXPECT_NEAR(icons.child(i)->localScale().x, 1.0f, 1e-4f);
    Capture("rewards");
    EXPECT_EQ(Played(45), 7);  // one pop per icon

    // Set while the popup is open, so the top bar still has the old number and its later change
    // can be observed.
    PlayerData::Coin = 777;  // what the account layer has applied meanwhile
    ASSERT_TRUE(ui.press(kClose));
    EXPECT_FALSE(ui.isShown(kPopup));
    ui.step();
    EXPECT_EQ(icons.childCount(), 0);
    // Gold, diamonds and experience fly; the key, the cards and the drawings don't. The number of
    // flying icons doesn't follow the amount: 10 gold launch 20 coins.
    EXPECT_EQ(Lobby().UIFX_ItemFlock->activeItemList.size(), 60u);  // coins, gems, experience: 20 each
    EXPECT_EQ(Played(33), 1);
    EXPECT_EQ(Played(9), 1);
    EXPECT_EQ(Played(10), 1);
    // The new value must not appear before the coins have arrived.
    EXPECT_NE(ui.text("Canvas/TopInfo/Coin/text_coin"), "777");
    ui.advance(0.52f + 0.55f);  // the flights land, then the bar counts to the new value
    EXPECT_EQ(ui.text("Canvas/TopInfo/Coin/text_coin"), "777");
}

// The close button does two jobs. During the reveal a press shows the remaining icons at full
// size, and only the press after that closes. The callback runs on both, so a caller must expect
// it more than once.
TEST_F(RewardDisplayTest, AnEarlyPressSkipsTheRevealAndTheNextOneCloses) {
    int calls = 0;
    Popup().OpenPanel({Entry(1, "NK01", 2, 2, 1), Entry(2, "NK01", 2, 2, 1), Entry(3, "NK01", 2, 2, 1)}, 40,
                      [&calls] { ++calls; });
    ui.advance(0.31f);  // the close button works once the popup is open; the first icon is popping
    ASSERT_TRUE(ui.press(kClose));
    EXPECT_EQ(calls, 1);  // also on the press that only skips
    EXPECT_TRUE(ui.isShown(kPopup));
    ui.advance(0.1f);
    EXPECT_TRUE(Popup().Finish);
    const engine::Transform& icons = ui.find(kIcons).transform();
    for (int i = 0; i < icons.childCount(); ++i) {
        EXPECT_TRUE(icons.child(i)->sceneObject().activeSelf());
        // Compared exactly, because skipping must end the pop at full size and not leave an icon
        // partway.
        EXPECT_EQ(icons.child(i)->localScale().x, 1.0f);
    }
    ui.advance(0.2f);
    ASSERT_TRUE(ui.press(kClose));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ui.isShown(kPopup));
    EXPECT_EQ(Lobby().UIFX_ItemFlock->activeItemList.size(), 20u);  // gold only
}

// With no icons to reveal the popup must still reach the state in which a press closes it, or the
// player would be stuck behind it.
TEST_F(RewardDisplayTest, APopupWithNothingToShowClosesOnAPress) {
    Popup().OpenPanel(Reward{});
    RevealAll(0);
    ASSERT_TRUE(ui.press(kClose));
    EXPECT_FALSE(ui.isShown(kPopup));
}

// The second flock starts 0.2 s after the first but doesn't wait for a timer of its own. Nothing
// has run at 0.45 s; by 0.55 s the first timer has called both, in the order they were added.
TEST_F(RewardDisplayTest, FlocksStartedTogetherShareOneCallbackAndTheirIconsLandAndGo) {
    UIFX_ItemFlock& flock = *Lobby().UIFX_ItemFlock;
    std::vector<std::string> calls;
    flock.SpawnItem1Flock(5, {0, 0, 0}, {300, 800, 0}, UIFX_ItemFlock::kCoin,
                          [&calls] { calls.push_back("a"); });
    ui.advance(0.2f);
    flock.SpawnItem1Flock(5, {0, 0, 0}, {-300, 800, 0}, UIFX_ItemFlock::kEnergy,
                          [&calls] { calls.push_back("b"); });
    ui.advance(0.25f);
    EXPECT_TRUE(calls.empty());
    ui.advance(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    ui.advance(1.0f);
    EXPECT_EQ(calls.size(), 2u);  // the later timer finds nothing to run

    // The slowest icon takes (spread + home) / 0.6.
    ui.advance((flock.anim1Duration + flock.anim2Duration) / 0.6f);
    EXPECT_TRUE(flock.activeItemList.empty());
    // Landed icons leave the active list first; their objects are gone from the scene after one
    // more frame.
    ui.step();
    EXPECT_EQ(flock.transform().childCount(), 0);
}

}  // namespace
}  // namespace game
