// The lobby's top bar, tab bar, purchase dialog and box opening on the
// game's data set, without a server (see BarsServerTest for the requests).
// Writes /tmp/captures/bars-*.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/shell/BuyTipPanel.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shell/RewardOnLobbyPanel.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shop/DrawCardItem.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace {

using game::ClickBtnType;
using game::PlayerData;

// Drives the lobby's bars and panels frame by frame. A test writes the static PlayerData fields,
// calls a widget or presses a button by its scene path, lets frames pass with step or advance, and
// reads texts, colours and visibility back through ui. Nothing here tells a widget that PlayerData
// changed, so a refresh call, a press or an opening panel has to follow the write. Waits are in
// seconds and are tuned to the widgets' animations, so a changed animation length usually means
// changed waits here.
constexpr const char* kCoin = "Canvas/TopInfo/Coin/text_coin";
constexpr const char* kGem = "Canvas/TopInfo/Gem/text_gem";
constexpr const char* kEnergy = "Canvas/TopInfo/Energy/text_energy";
constexpr const char* kXp = "Canvas/TopInfo/image_xpBar1";
constexpr const char* kDialog = "Canvas/BuyTipPanel";
constexpr const char* kBody = "Canvas/BuyTipPanel/Body/";
constexpr const char* kBox = "Canvas/OpenBoxPanel";

// The button sits inside a parent of the same name with Bg added: "shopBtn" gives
// "Canvas/DownBtns/Tabs/shopBtnBg/shopBtn". Callers append "/Lock", "/Name" or "/redDot" for its
// children.
std::string TabPath(const std::string& name) {
    return "Canvas/DownBtns/Tabs/" + name + "Bg/" + name;
}

// Builds one drawn item with level, amount and status at 1. The type matters most here: the box
// panel makes a hero card for type 1 and another kind of card for the types 2 to 4 used below.
game::Backpack Entry(int id, std::string itemId, int type, int subtype, int quality = 30) {
    game::Backpack entry;
    entry.id = id;
    entry.itemId = std::move(itemId);
    entry.type = type;
    entry.subtype = subtype;
    entry.quality = quality;
    entry.lv = 1;
    entry.amount = 1;
    entry.status = 1;
    return entry;
}

class BarsTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // These statics are written before OpenLobby so that whatever reads them while the lobby
        // is being built already sees them. totalExp is the experience that fills the bar: a test
        // that sets curExp equal to it gets exactly one level.
        PlayerData::LockLevelCount = 2;
        PlayerData::totalExp = 168;
        OpenLobby();
        ui.step();  // the bars start
    }
    // The accessors dereference the lobby's references without a check, so they are for use after
    // SetUp has opened the lobby.
    game::TopInfo& Bar() { return *Lobby().TopInfos.get(); }
    game::DownBtns& Tabs() { return *Lobby().DownBtns.get(); }
    game::BuyTipPanel& Dialog() { return *game::BuyTipPanel::Instance(); }
    game::OpenBoxPanel& Box() { return *Lobby().OpenBoxPanel.get(); }
    void CaptureBars(const std::string& name) {
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(ui.capture("/tmp/captures/bars-" + name + ".png"));
    }
};

TEST_F(BarsTest, CoinsCountToTheirNewValueThroughTheShortFormsAndEnergyIsWrittenAtOnce) {
    PlayerData::Coin = 9500;
    // The quiet refresh puts 9500 on the bar as the starting point, so that the count to 12000
    // crosses 10000, where the short form begins.
    Bar().RefreshTextInfo(true);
    EXPECT_EQ(ui.text(kCoin), "9500");
    PlayerData::Coin = 12000;
    PlayerData::Gem = 40;
    PlayerData::Energy = 12;
    Bar().RefreshTextInfo();
    EXPECT_EQ(ui.text(kEnergy), "12/30");
    std::vector<std::string> seen;
    // Records the coin text whenever it differs from the last one recorded, so seen holds the
    // steps of the count and its back() is the text after 40 frames.
    for (int frame = 0; frame < 40; ++frame) {
        ui.step();
        if (seen.empty() || seen.back() != ui.text(kCoin)) seen.push_back(ui.text(kCoin));
    }
    // A bar that jumped straight to the new value would leave a single entry. Three are the least
    // that can hold a plain number, a short form on the way and the final 12.0k.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "12.0k");
    EXPECT_EQ(ui.text(kGem), "40");
    bool plain = false;
    bool thousands = false;
    for (const std::string& text : seen) {
        // The test for 'k' comes first because stoi would read "10.4k" as 10. Asking for more than
        // 9500 leaves out the starting text, just as the next line leaves out the final one.
        plain = plain || (text.find('k') == std::string::npos && std::stoi(text) > 9500);
        thousands = thousands || (text.find('k') != std::string::npos && text != "12.0k");
    }
    EXPECT_TRUE(plain) << "whole numbers below 10000 on the way";
    EXPECT_TRUE(thousands) << "thousands with one decimal from 10000 on";

    // The quiet form writes at once, whatever its flag says.
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        // The two passes use different amounts, 5 and 6, so the second cannot pass on text left by
        // the first. lastCoin is checked along with the text because a quiet write has to move
        // both.
        PlayerData::Coin = skip ? 5 : 6;
        Bar().RefreshTextInfo(skip);
        EXPECT_EQ(ui.text(kCoin), skip ? "5" : "6");
        EXPECT_EQ(Bar().lastCoin, PlayerData::Coin);
    }
}

TEST_F(BarsTest, AFullBarLevelsUpOnceForEachLevelItHoldsAndRestsPartlyFilled) {
    struct Case {
        int curExp;
        int levels;
        float fill;
    };
    // Exactly one level, and two and a half.
    const auto need = [](int level) { return game::static_account_level::Find(level)->AccountExp; };
    // The first case holds exactly level 3's need and must end on an empty bar. The second pays
    // for levels 3 and 4 and keeps half of level 5's need, so it ends at level 5 with the bar at
    // 0.5.
    const Case cases[] = {{need(3), 1, 0.0f}, {need(3) + need(4) + need(5) / 2, 2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curExp);
        // The case before has left a higher level and a different bar size behind, so level,
        // totalExp and curExp are all set again before the refresh starts the fill.
        PlayerData::PlayerLevel = 3;
        PlayerData::totalExp = game::static_account_level::Find(3)->AccountExp;
        PlayerData::curExp = c.curExp;
        Bar().RefreshTextInfo();
        // One slot of 0.55 s for each level gained and one more for the part left over: 1.10 s for
        // one level, 1.65 s for two. A slot is a little longer than the 0.5 s a full fill takes.
        ui.advance(0.55f * static_cast<float>(c.levels + 1));
        EXPECT_EQ(PlayerData::PlayerLevel, 3 + c.levels);
        // Each level takes its own need off curExp, so the remainder is 0 in the first case and
        // need(5) / 2 in the second.
        EXPECT_EQ(PlayerData::curExp, c.curExp - (c.levels == 1 ? need(3) : need(3) + need(4)));
        EXPECT_NEAR(ui.fill(kXp), c.fill, 0.01f);
        // The flag has to be down again once the last fill rests, not just after the first level.
        EXPECT_FALSE(Bar().isUping);
        EXPECT_EQ(ui.text("Canvas/TopInfo/text_level"), std::to_string(3 + c.levels));
    }
}

TEST_F(BarsTest, ALevelUpInTheMiddleOfARewardRevealLeavesThePopupClosable) {
    game::Reward reward;
    reward.gold = 10;
    reward.diamond = 5;
    auto& popup = *Lobby().RewardOnLobbyPanel.get();
    PlayerData::curExp = PlayerData::totalExp;
    // The bar fills in 0.5 s; the popup's second and last icon pops 0.35 s to
    // 0.47 s after it opens: the level-up comes in the middle of that pop.
    Bar().RefreshTextInfo();
    // Opening the popup 0.1 s after the bar starts puts its last pop at 0.45 s to 0.57 s on the
    // bar's clock, around the moment the bar is full at 0.5 s. Moving either wait takes the
    // level-up out of the pop.
    ui.advance(0.1f);
    popup.OpenPanel(reward);
    ui.advance(0.6f);
    EXPECT_EQ(PlayerData::PlayerLevel, 4);
    // Long enough for the reveal to end by itself; the close button is pressed only after Finish
    // has been checked.
    ui.advance(1.0f);
    EXPECT_TRUE(popup.Finish) << "the reveal's last pop was stopped half way";
    ASSERT_TRUE(ui.press("Canvas/RewardOnLobbyPanel/Btn_close"));
    EXPECT_FALSE(ui.isShown("Canvas/RewardOnLobbyPanel"));
}

TEST_F(BarsTest, TabsSwitchViewsAndTheLockedOnesShowWhyInstead) {
    struct Case {
        const char* tab;
        int level;
        int chapter;
        bool looksLocked;
        const char* opens;  // nullptr: the press is refused
    };
    // Shop opens at level 2; base looks open from 5 and opens by its row; talent after chapter 3.
    const Case cases[] = {
        {"shopBtn", 1, 5, true, nullptr},       {"shopBtn", 2, 5, false, "ShopView"},
        {"baseBtn", 4, 5, true, nullptr},       {"baseBtn", 5, 5, false, "BaseView"},
        {"functionBtn", 9, 3, true, nullptr},   {"functionBtn", 9, 4, false, "TalentView"},
        {"equipBtn", 1, 0, false, "EquipView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab + std::string(" level ") + std::to_string(c.level));
        PlayerData::PlayerLevel = c.level;
        PlayerData::LockLevelCount = c.chapter;
        // Level and chapter were written straight into PlayerData, so the bar has to be told to
        // work out its locks again.
        Tabs().RefreshBtn();
        const std::string tab = TabPath(c.tab);
        // A tab without a Lock child skips this check instead of failing the lookup.
        if (ui.tryFind(tab + "/Lock")) {
            EXPECT_EQ(ui.isShown(tab + "/Lock"), c.looksLocked);
        }
        // Both dots are raised before the press, so the check further down sees a dot being
        // cleared and not one that was never lit.
        Tabs().SetRedDotActive(ClickBtnType::Talent, true);
        Tabs().SetRedDotActive(ClickBtnType::Shop, true);
        // The press must be accepted for a locked tab too: the button stays pressable and the
        // refusal shows in the view that does not change.
        ASSERT_TRUE(ui.press(tab));
        ui.advance(0.25f);
        if (!c.opens) {
            EXPECT_TRUE(ui.isShown("Canvas/LobbyView")) << "a refused press switches nothing";
            continue;
        }
        EXPECT_TRUE(ui.isShown(std::string("Canvas/") + c.opens));
        EXPECT_FALSE(ui.isShown("Canvas/LobbyView"));
        EXPECT_TRUE(ui.isShown(tab + "/Name"));
        // Only the Shop and Talent dots were raised above, so the base and equip tabs are left out
        // of this check.
        EXPECT_FALSE(ui.isShown(tab + "/redDot") && std::string(c.tab) != "baseBtn" &&
                     std::string(c.tab) != "equipBtn")
            << "the pressed tab's dot is cleared";
        EXPECT_TRUE(ui.interactable(tab));
        // Going back to the battle tab gives the next row the same starting view. A refused press
        // never left it, which is why that branch can continue early.
        ASSERT_TRUE(ui.press(TabPath("battleBtn")));
        ui.advance(0.25f);
        EXPECT_TRUE(ui.isShown("Canvas/LobbyView"));
        EXPECT_FALSE(ui.isShown(tab + "/Name"));
    }
}

TEST_F(BarsTest, ASwitchingTabTakesNoTapsUntilItSettlesAndTheCurrentTabOnlyBounces) {
    PlayerData::PlayerLevel = 9;
    ASSERT_TRUE(ui.press(TabPath("equipBtn")));
    EXPECT_TRUE(ui.isShown("Canvas/EquipView"));
    // The view changes at once, but the tab itself needs time to settle. Until then it takes no
    // press and nowClickBtnTra still points at the tab being left.
    EXPECT_FALSE(ui.interactable(TabPath("equipBtn")));
    EXPECT_EQ(&Tabs().nowClickBtnTra->sceneObject(), &ui.find(TabPath("battleBtn")));
    ui.advance(0.1f);
    EXPECT_FALSE(ui.press(TabPath("equipBtn")));
    // Together with the 0.1 s above this makes 0.25 s, the wait the other tab tests use for a
    // finished switch.
    ui.advance(0.15f);
    EXPECT_EQ(&Tabs().nowClickBtnTra->sceneObject(), &ui.find(TabPath("equipBtn")));
    EXPECT_NEAR(ui.find(TabPath("equipBtn")).transform().localScale().x, Tabs().aniScale, 1e-3f);
    CaptureBars("lobby-gear-tab");

    // The count is taken after the first switch, so the difference of one belongs to the second
    // press alone: it is heard, yet view and current tab stay as they are.
    const int clicks = Played(32);
    ASSERT_TRUE(ui.press(TabPath("equipBtn")));
    ui.advance(0.25f);
    EXPECT_EQ(Played(32), clicks + 1);
    EXPECT_TRUE(ui.isShown("Canvas/EquipView"));
    EXPECT_EQ(&Tabs().nowClickBtnTra->sceneObject(), &ui.find(TabPath("equipBtn")));
}

TEST_F(BarsTest, TheTopBarsAddButtonsGoToTheShopOnceItIsOpen) {
    for (const char* add : {"Canvas/TopInfo/Coin/btn_addCoin", "Canvas/TopInfo/Gem/btn_addGem"}) {
        for (const int level : {1, 2}) {
            SCOPED_TRACE(std::string(add) + " at level " + std::to_string(level));
            // No RefreshBtn follows this write, so the add buttons have to go by the level at the
            // time of the press. At level 1 the press is accepted but the shop stays closed.
            PlayerData::PlayerLevel = level;
            ASSERT_TRUE(ui.press(add));
            ui.advance(0.25f);
            EXPECT_EQ(ui.isShown("Canvas/ShopView"), level >= 2);
            ASSERT_TRUE(ui.press(TabPath("battleBtn")));
            ui.advance(0.25f);
        }
    }
}

TEST_F(BarsTest, RedDotsFollowTheScreensThatSetThem) {
    const struct {
        ClickBtnType type;
        const char* tab;
    } dots[] = {{ClickBtnType::Battle, "battleBtn"},   {ClickBtnType::Shop, "shopBtn"},
                {ClickBtnType::Equip, "equipBtn"},     {ClickBtnType::Base, "baseBtn"},
                {ClickBtnType::Talent, "functionBtn"}, {static_cast<ClickBtnType>(7), "battleBtn"}};
    // The last row casts 7, a value none of the rows above it uses by name, and expects it to end
    // up on the battle tab's dot.
    for (const auto& dot : dots) {
        SCOPED_TRACE(dot.tab);
        Tabs().SetRedDotActive(dot.type, true);
        EXPECT_TRUE(ui.isShown(TabPath(dot.tab) + "/redDot"));
        Tabs().SetRedDotActive(dot.type, false);
        EXPECT_FALSE(ui.isShown(TabPath(dot.tab) + "/redDot"));
    }
}

TEST_F(BarsTest, TaskRowsJumpByTheirListGotoAndTargetType) {
    using Jump = game::DownBtns::TaskJump;
    // An empty jump means the row leads nowhere. For goTo "3" the target decides the second value,
    // and the two lists read it differently: target 4 gives 0.75 for a mission and nothing for an
    // achievement, while 19 gives nothing for a mission and 0.41 for an achievement.
    const struct {
        bool achievement;
        const char* goTo;
        int target;
        std::optional<Jump> jump;
    } cases[] = {
        {false, "3", 4, Jump{ClickBtnType::Shop, 0.75f}},
        {false, "3", 6, Jump{ClickBtnType::Shop, 0.41f}},
        {false, "3", 10, Jump{ClickBtnType::Shop, 0.1f}},
        {false, "3", 19, std::nullopt},
        {false, "4", 7, Jump{ClickBtnType::Equip, {}}},
        {false, "6", 1, Jump{ClickBtnType::Talent, {}}},
        {true, "3", 4, std::nullopt},
        {true, "3", 19, Jump{ClickBtnType::Shop, 0.41f}},
        {true, "3", 24, Jump{ClickBtnType::Shop, 0.1f}},
        {true, "4", 0, Jump{ClickBtnType::Equip, {}}},
        {false, "2", 4, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.achievement ? "achievement " : "mission ") + c.goTo + "/" +
                     std::to_string(c.target));
        EXPECT_EQ(game::DownBtns::TaskJumpOf(c.achievement, c.goTo, c.target), c.jump);
    }
}

TEST_F(BarsTest, EachLayoutShowsItsOwnElements) {
    // The order here is the order of the flags in each layout below, so an element added or moved
    // needs the same change in every shown list.
    const char* elements[] = {
        "text_name", "button_buy/Value", "button_buy/image_icon", "reward", "button_buy", "button_jump",
        "tipLine",   "itemTrans",        "rewardValue",           "energy"};
    const struct {
        int layout;
        std::vector<bool> shown;
    } layouts[] = {
        {1, {false, false, false, true, true, true, true, false, false, false}},
        {2, {true, true, true, true, true, false, false, false, true, false}},
        {4, {true, false, false, false, false, false, false, false, false, true}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.layout);
        // Despite its name, Hide must also turn elements on: text_name is off in layout 1 and has
        // to come back for layout 2. The dialog is activated afterwards because its elements
        // cannot show while it is inactive.
        Dialog().Hide(layout.layout);
        Dialog().sceneObject().setActive(true);
        for (std::size_t i = 0; i < std::size(elements); ++i)
            EXPECT_EQ(ui.isShown(std::string(kBody) + elements[i]), layout.shown[i]) << elements[i];
    }
}

TEST_F(BarsTest, AShortWalletTurnsAPurchaseIntoTheShortageAndItsJumpGoesToTheShop) {
    PlayerData::Gem = 29;  // the first gold pack costs 30
    Dialog().OpenPanel(game::BuyTipPanel::kGoldPack, 1);
    ui.advance(0.5f);
    EXPECT_EQ(ui.text(std::string(kBody) + "text_name"), "A pouch of gold, free once a day");
    EXPECT_EQ(ui.color(std::string(kBody) + "button_buy/Value"), (engine::Color{1, 0, 0, 1}));
    CaptureBars("gold-pack");
    // The buy button still takes the press with a short wallet, but the same dialog changes into
    // the shortage. Its TipValue is what is missing: 30 - 29 = 1.
    ASSERT_TRUE(ui.press(std::string(kBody) + "button_buy"));
    ui.advance(0.5f);
    EXPECT_EQ(Dialog().TipType, game::BuyTipPanel::kShortage);
    EXPECT_EQ(ui.text(std::string(kBody) + "tipLine/TipValue"), "1");
    EXPECT_EQ(ui.sprite(std::string(kBody) + "reward/image_itemIcon"), "Sprite/gem");
    EXPECT_EQ(PlayerData::Gem, 29) << "nothing is sent for a short wallet";
    CaptureBars("shortage");
    ASSERT_TRUE(ui.press(std::string(kBody) + "button_jump"));
    EXPECT_FALSE(ui.isShown(kDialog));
}

TEST_F(BarsTest, ATenDrawRevealsItsCardsOneByOneAndASkipShowsTheRest) {
    Lobby().OpenView(game::ViewType::Shop);
    auto& crate = engine::SceneObject::create("crate").addComponent<game::DrawCardItem>();
    crate.orderId = 3;
    std::vector<game::Backpack> drawn;
    // Indices 0, 3, 6 and 9 become type 1 and the rest type 3 or 4, which gives the four heroes
    // counted below.
    for (int i = 0; i < 10; ++i)
        drawn.push_back(i % 3 == 0 ? Entry(100 + i, "C002", 1, 1) : Entry(100 + i, "NK01", 2 + i % 3, 2));
    // Opening the box puts away both bars and the shop view; closing it has to bring all three
    // back.
    Box().OpenPanel(crate, drawn);
    EXPECT_FALSE(ui.isShown("Canvas/TopInfo"));
    EXPECT_FALSE(ui.isShown("Canvas/DownBtns"));
    EXPECT_FALSE(ui.isShown("Canvas/ShopView"));
    const engine::Transform& cards = ui.find(std::string(kBox) + "/rewardItemTrans").transform();
    // All ten cards exist as soon as the panel opens. The reveal switches them on one after
    // another, so progress is read from activeSelf and not from the child count.
    ASSERT_EQ(cards.childCount(), 10);
    int heroes = 0;
    for (int i = 0; i < cards.childCount(); ++i)
        heroes += cards.child(i)->sceneObject().getComponent<game::RoleItem>() ? 1 : 0;
    EXPECT_EQ(heroes, 4) << "only entries of type 1 are hero cards";
    ui.advance(0.9f);
    EXPECT_FALSE(ui.isShown(std::string(kBox) + "/button_skip")) << "no skip during the first second";
    // Now 1.55 s after opening: past the first second, so the skip button is there, and early
    // enough that some cards are still hidden.
    ui.advance(0.2f + 0.45f);
    EXPECT_TRUE(ui.isShown(std::string(kBox) + "/button_skip"));
    int shown = 0;
    for (int i = 0; i < cards.childCount(); ++i) shown += cards.child(i)->sceneObject().activeSelf() ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 10);
    ASSERT_TRUE(ui.press(std::string(kBox) + "/button_skip"));
    ui.advance(0.2f);
    for (int i = 0; i < cards.childCount(); ++i) EXPECT_TRUE(cards.child(i)->sceneObject().activeSelf());
    EXPECT_TRUE(ui.isShown(std::string(kBox) + "/button_close"));
    ui.advance(0.3f);
    CaptureBars("ten-draw");
    ASSERT_TRUE(ui.press(std::string(kBox) + "/button_close"));
    // Closing also empties the card holder, as the last check shows, so the next opening does not
    // start with old cards in it.
    ui.step();
    EXPECT_TRUE(ui.isShown("Canvas/ShopView"));
    EXPECT_TRUE(ui.isShown("Canvas/TopInfo"));
    EXPECT_TRUE(ui.isShown("Canvas/DownBtns"));
    EXPECT_EQ(cards.childCount(), 0);
}

TEST_F(BarsTest, ABoxRewardPopsAllAtOnceAndClosingBringsBackTheBattleView) {
    struct Case {
        int crate;  // 0: a reward box
        int cards;
    };
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.crate);
        // The view opened here is the one that closing must restore: the shop for a crate, the
        // battle view for a reward box.
        Lobby().OpenView(c.crate ? game::ViewType::Shop : game::ViewType::Battle);
        if (c.crate) {
            auto& crate = engine::SceneObject::create("crate").addComponent<game::DrawCardItem>();
            crate.orderId = c.crate;
            Box().OpenPanel(crate, {Entry(5, "NK01", 2, 2)});
        } else {
            game::Reward reward;
            reward.gold = 120;
            reward.diamond = 8;
            reward.backpack = {Entry(6, "C002", 1, 1)};
            Box().OpenPanel(reward);
        }
        // Children 1 to 3 of the panel are the box pictures and exactly one is on. Crate 3 gives i
        // == 2, which is child 3; a reward box has crate 0, which max lifts to 1, so it shows
        // child 1.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui.find(kBox).transform().child(1 + i)->sceneObject().activeSelf(),
                      i == std::max(c.crate, 1) - 1);
        // Past the first second, when a ten-draw would offer its skip button. Here everything is
        // out by now, so the close button is there instead.
        ui.advance(1.2f);
        EXPECT_TRUE(ui.isShown(std::string(kBox) + "/button_close"));
        EXPECT_TRUE(ui.isShown(std::string(kBox) + "/tip"));
        EXPECT_FALSE(ui.isShown(std::string(kBox) + "/button_skip"));
        if (c.crate == 0) CaptureBars("chest");
        ASSERT_TRUE(ui.press(std::string(kBox) + "/button_close"));
        ui.step();
        EXPECT_TRUE(ui.isShown(c.crate ? "Canvas/ShopView" : "Canvas/LobbyView"));
        EXPECT_TRUE(ui.isShown("Canvas/TopInfo"));
    }
}

}  // namespace
