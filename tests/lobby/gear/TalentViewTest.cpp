// The talent tree in the built lobby on the game's data set: the rows and
// core nodes rebuilt from the server's two progress numbers, the unlock
// chain, the dialogs, the tab's red dot and the bonuses. Writes the tree to
// /tmp/captures/talents-tree.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "account/AccountManager.h"
#include "core/data/LobbyTables.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/gear/MainTalentItem.h"
#include "lobby/gear/TalentItem.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "tests/lobby/shell/LobbyFixture.h"

namespace game {
namespace {

constexpr const char* kView = "Canvas/TalentView";

class TalentViewTest : public lobbytest::LobbyFixture {
protected:
    // The login data sits in a singleton, so progress set by one test would otherwise reach the
    // next.
    void TearDown() override {
        AccountManager::Instance().LoginData.reset();
        LobbyFixture::TearDown();
    }
    // The lobby with the server's progress, then the talent tab.
    void OpenTree(int general, int core, int playerLevel) {
        // Both progress numbers and the player's level must be in place before the lobby opens,
        // because the tree and its bonuses are built from them. general is the order id of the
        // last unlocked talent: 3 unlocks talents 1 to 3.
        LoginData login;
        login.body.gameData.talent.general = general;
        login.body.gameData.talent.core = core;
        AccountManager::Instance().LoginData = login;
        PlayerData::PlayerLevel = playerLevel;
        OpenLobby();
        ui.advance(0.3f);
        // The first-hero pick a lobby without heroes offers stays out of the way.
        if (auto* pick = Lobby().OpenOneOfFivePanel.get()) pick->sceneObject().setActive(false);
        Lobby().OpenView(ViewType::Function);
        ui.step();
    }
    TalentView& View() { return *Lobby().TalentView; }
    // An unknown level records a failure and returns the first listed row, which is the highest
    // level, so later checks in that test may fail as well.
    TalentItem& RowOf(int level) {
        for (TalentItem* row : View().Rows()) {
            if (row->level == level) return *row;
        }
        ADD_FAILURE() << "no row of level " << level;
        return *View().Rows().front();
    }
    // Unlike RowOf this gives null for an unknown id, without a failure of its own, so callers
    // have to check.
    MainTalentItem* Core(int orderId) {
        for (MainTalentItem* node : View().CoreNodes()) {
            if (node->OrderId == orderId) return node;
        }
        return nullptr;
    }
    // An unset reference counts as hidden. Only the object's own flag is read, so a hidden parent
    // does not change the answer.
    static bool Shown(const engine::Ref<engine::Transform>& object) {
        return object && object->sceneObject().activeSelf();
    }
    // ASSERT_NE leaves just this helper: after a null button the calling test carries on, with the
    // failure recorded.
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().invoke();
        ui.advance(0.5f);
    }
};

TEST_F(TalentViewTest, TheTreeIsRebuiltFromTheServersProgressWithItsBonuses) {
    // The last general talent of level 1 is unlocked.
    OpenTree(3, 0, 2);
    TalentItem& first = RowOf(1);
    EXPECT_EQ(first.orderIds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first.talent1isLock + first.talent2isLock + first.talent3isLock, 3);
    // isLock reads opposite to its name: 1 means unlocked and 0 still locked. The flags of the
    // single talents work the same way.
    EXPECT_EQ(first.isLock, 1);
    TalentItem& second = RowOf(2);
    EXPECT_EQ(second.orderIds, (std::vector<int>{4, 5}));
    // Progress winds through the tree: an odd row runs from button 1 to 3, and the even row above
    // it starts at button 3 and ends at button 1.
    EXPECT_EQ(second.NodeOf(3), 4) << "an even row's button 3 holds its first talent";
    EXPECT_EQ(second.NodeOf(1), 5);
    // An even row has two talents and none on its middle button; 0 stands for no talent.
    EXPECT_EQ(second.NodeOf(2), 0);
    EXPECT_TRUE(second.IsOpen(3));
    EXPECT_FALSE(second.IsOpen(1));
    EXPECT_EQ(second.isLock, 0);
    // Markers on the open and locked talents within the player's level only.
    EXPECT_TRUE(Shown(second.fx_ok3));
    EXPECT_TRUE(Shown(second.fx_ok1));
    EXPECT_FALSE(Shown(RowOf(3).fx_ok1)) << "level 3 is above the player";
    // Level 1's three bonuses, once each.
    EXPECT_EQ(PlayerData::AttackAdd, 5);
    EXPECT_EQ(PlayerData::HpAdd, 30);
    EXPECT_EQ(PlayerData::BlockAdd, 1);
    EXPECT_EQ(PlayerData::HealAdd, 0);

    // Rows sit in the frames top to bottom, highest level first; the rows are
    // listed the same way.
    const auto& frames = View().AllFarme;
    const std::vector<TalentItem*> rows = View().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->level, static_cast<int>(frames.size()));
    for (TalentItem* row : rows) {
        SCOPED_TRACE(row->level);
        // The frame index is the frame count minus the level. With ten frames, level 10 would sit
        // in frame 0 and level 1 in frame 9.
        EXPECT_EQ(row->transform().parent(),
                  static_cast<engine::Transform*>(
                      frames[frames.size() - static_cast<std::size_t>(row->level)].get()));
    }
    // The core column: 261 at the top level, 241 at level 2, nothing beside level 1.
    ASSERT_NE(Core(241), nullptr);
    EXPECT_EQ(Core(241)->transform().parent(), RowOf(2).transform().parent());
    EXPECT_EQ(Core(261)->transform().parent(), static_cast<engine::Transform*>(frames.front().get()));
    EXPECT_EQ(RowOf(1).transform().parent()->getComponentInChildren<MainTalentItem>(), nullptr);
    EXPECT_GT(View().Segments().size(), 0u);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/talents-tree.png"));
}

TEST_F(TalentViewTest, ATalentOpensWhenItsPredecessorIsUnlockedAndThePlayerHasItsLevel) {
    // Level 3 admits all three rows, so in the cases below only the unlock flags decide.
    OpenTree(0, 0, 3);
    TalentItem& one = RowOf(1);
    TalentItem& two = RowOf(2);
    TalentItem& three = RowOf(3);
    struct Case {
        const char* what;
        TalentItem* row;
        int button;
        std::vector<int> flags;  // level 1 buttons 1-3, level 2 buttons 1 and 3, level 3 buttons 1-3
        bool open;
    };
    // Along the chain level 2's button 3 comes before its button 1, so flags[4] is set before
    // flags[3]. In "odd button 1 before it" button 3 is unlocked but button 1 is not, and level 3
    // therefore stays closed.
    const Case cases[] = {
        {"the first talent needs nothing", &one, 1, {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"the second waits for the first", &one, 2, {0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"the second after the first", &one, 2, {1, 0, 0, 0, 0, 0, 0, 0}, true},
        {"an unlocked talent is not open", &one, 1, {1, 0, 0, 0, 0, 0, 0, 0}, false},
        {"even button 3 after the odd row's last", &two, 3, {1, 1, 1, 0, 0, 0, 0, 0}, true},
        {"even button 3 before it", &two, 3, {1, 1, 0, 0, 0, 0, 0, 0}, false},
        {"even button 1 after button 3", &two, 1, {1, 1, 1, 0, 1, 0, 0, 0}, true},
        {"odd button 1 after the even row's button 1", &three, 1, {1, 1, 1, 1, 1, 0, 0, 0}, true},
        {"odd button 1 before it", &three, 1, {1, 1, 1, 0, 1, 0, 0, 0}, false},
        {"odd button 3 after button 2", &three, 3, {1, 1, 1, 1, 1, 1, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        one.RefreshTalent(c.flags[0], c.flags[1], c.flags[2], 0);
        // The even row's two flags are written directly, as it has no talent on button 2 to set.
        two.talent1isLock = c.flags[3];
        two.talent3isLock = c.flags[4];
        three.RefreshTalent(c.flags[5], c.flags[6], c.flags[7], 0);
        EXPECT_EQ(c.row->IsOpen(c.button), c.open);
    }
    // Above the player's level nothing opens.
    PlayerData::PlayerLevel = 2;
    // The flags of the last case still stand and would open this button, so the lower player level
    // alone closes it.
    EXPECT_FALSE(three.IsOpen(3));
}

TEST_F(TalentViewTest, ARowTheTableLeftShortHasNoTalentOnItsMissingButton) {
    OpenTree(0, 0, 3);
    TalentItem& odd = RowOf(3);
    odd.orderIds.pop_back();  // a level with two talents where three belong
    // A missing talent has two markers: 0 as its order id and -1 as its index, since 0 could be a
    // real index.
    EXPECT_EQ(odd.NodeOf(3), 0);
    EXPECT_EQ(odd.IndexOf(3), -1);
    EXPECT_FALSE(odd.IsOpen(3));
    // Cleared first, so that finding 0 again after the press proves nothing was selected.
    View().talentOrderId = 0;
    Press(odd.button_talent3.get());
    EXPECT_EQ(View().talentOrderId, 0) << "the press selects nothing";
    // Redrawing must also cope with the short row and leave the marker of the missing button off.
    odd.RefreshView();
    EXPECT_FALSE(Shown(odd.fx_ok3));
}

TEST_F(TalentViewTest, DialogsShowNameBonusAndPriceAndACoreNodeWithoutSelectionOnlyTheTip) {
    OpenTree(0, 0, 1);
    PlayerData::Coin = 100;  // below the first talent's 200
    Press(RowOf(1).button_talent1.get());
    EXPECT_TRUE(ui.isShown(std::string(kView) + "/trans_unLockInfo"));
    EXPECT_EQ(ui.text(std::string(kView) + "/trans_unLockInfo/Info/text_name"), "Strength");
    EXPECT_EQ(ui.text(std::string(kView) + "/trans_unLockInfo/Info/text_desc"), "Attack +5");
    EXPECT_EQ(ui.text(std::string(kView) + "/trans_unLockInfo/Info/Price/text_price"), "200");
    auto* price =
        ui.find(std::string(kView) + "/trans_unLockInfo/Info/Price/text_price").getComponent<engine::Text>();
    EXPECT_EQ(price->color().g, 0.0f) << "red while the coins fall short";
    // The press stores the selection in the view: the talent's order id and its button within the
    // row.
    EXPECT_EQ(View().talentOrderId, 1);
    EXPECT_EQ(View().talentIndex, 1);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/talents-dialog.png"));
    // Unaffordable: nothing is sent and the dialog closes.
    ASSERT_TRUE(ui.press(std::string(kView) + "/trans_unLockInfo/button_unLock"));
    EXPECT_EQ(View().TalentGold, 0) << "nothing sent";
    EXPECT_FALSE(ui.isShown(std::string(kView) + "/trans_unLockInfo"));

    // A node above the player's level: the information dialog.
    Press(RowOf(2).button_talent3.get());
    EXPECT_TRUE(ui.isShown(std::string(kView) + "/trans_lockInfo"));
    EXPECT_EQ(ui.text(std::string(kView) + "/trans_lockInfo/Info/text_desc"), "Healing +2");
    ASSERT_TRUE(ui.press(std::string(kView) + "/button_closeInfo"));
    EXPECT_FALSE(ui.isShown(std::string(kView) + "/trans_lockInfo"));
    EXPECT_FALSE(ui.isShown(std::string(kView) + "/button_closeInfo"));
}

TEST_F(TalentViewTest, CoreNodesOpenAlongTheirOwnChain) {
    OpenTree(0, 0, 6);
    MainTalentItem* lowest = Core(241);
    MainTalentItem* next = Core(242);
    ASSERT_TRUE(lowest && next);
    EXPECT_TRUE(lowest->IsOpen());
    EXPECT_FALSE(next->IsOpen()) << "241 is still locked";
    // Only the flag is changed, with no server reply and no rebuild, so IsOpen must read its
    // predecessor's state at the time of the call.
    lowest->isLock = 1;
    EXPECT_TRUE(next->IsOpen());
    PlayerData::PlayerLevel = 5;
    EXPECT_FALSE(next->IsOpen()) << "below 242's level";
    PlayerData::PlayerLevel = 1;
    lowest->isLock = 0;
    // The lowest node has no predecessor to wait for, yet it sits at level 2 and stays closed to a
    // level 1 player.
    EXPECT_FALSE(lowest->IsOpen());

    // Without a general selection a core press only shows the tip.
    PlayerData::PlayerLevel = 6;
    View().talentOrderId = 0;
    Press(lowest->button_mainTalent.get());
    EXPECT_TRUE(ui.isShown(std::string(kView) + "/trans_Tip"));
    EXPECT_FALSE(ui.isShown(std::string(kView) + "/trans_unLockInfo"));
    // Press has already used up 0.5 seconds, so the tip must be gone 2.6 seconds after the click.
    ui.advance(2.1f);
    EXPECT_FALSE(ui.isShown(std::string(kView) + "/trans_Tip"));
}

TEST_F(TalentViewTest, LeavingTheTabSetsItsDotByTheFirstAffordableOpenRow) {
    OpenTree(3, 0, 2);
    struct Case {
        int coin;
        bool dot;
    };
    // One coin below the price and exactly the price: having just enough already sets the dot.
    for (const Case c : {Case{379, false}, Case{380, true}}) {
        SCOPED_TRACE(c.coin);
        PlayerData::Coin = c.coin;  // level 2's first talent costs 380
        Lobby().OpenView(ViewType::Battle);
        ui.step();
        EXPECT_EQ(ui.isShown("Canvas/DownBtns/Tabs/functionBtnBg/functionBtn/redDot"), c.dot);
        // Back to the talent tab, because the dot is worked out on leaving it and the next case
        // has to leave it again.
        Lobby().OpenView(ViewType::Function);
        ui.step();
    }
}

TEST_F(TalentViewTest, TheLobbyEndingClearsTheTalentsAndTheirBonuses) {
    OpenTree(3, 0, 2);
    // Makes sure there is a bonus to clear, as the zeros below would otherwise prove nothing. The
    // bonuses are static and do not vanish with the scene by themselves.
    ASSERT_EQ(PlayerData::AttackAdd, 5);
    engine::SceneManager::loadScene(lobbytest::kElsewhere);
    ui.step();
    EXPECT_EQ(PlayerData::AttackAdd, 0);
    EXPECT_EQ(PlayerData::HpAdd, 0);
    EXPECT_TRUE(Player().AllTalents.empty());
}

}  // namespace
}  // namespace game
