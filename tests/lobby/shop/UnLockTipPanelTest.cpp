// The account level-up popup and the feature-unlock tips: the new level's
// digits and reward, the tip of each level and chapter, the icon's flight and
// the chained tips and tutorials that follow.

#include <gtest/gtest.h>

#include <string>

#include "core/state/PlayerData.h"
#include "engine/time/Time.h"
#include "lobby/shell/LevelUpPanel.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/UnLockTipPanel.h"
#include "lobby/shop/PatrolPanel.h"
#include "tests/lobby/shop/ServerLobbyFixture.h"

namespace {

using game::PlayerData;
using game::UnLockTipPanel;

// Opens the level-up popup and the unlock tip on a chosen level and chapter and follows what they
// set off. A tip picks its feature when opened; closing it sends the icon flying, and the landing
// may open a chained tip or a tutorial, so the tests let the flight end before they look. The
// level-up popup stops game time while it is open, and closing it restarts time and asks for the
// new level's tip. Both panels are shared objects that keep their state between openings.
constexpr const char* kLevelUp = "Canvas/LevelUpPanel/Body/";
constexpr const char* kTip = "Canvas/UnLockTipPanel";
constexpr const char* kTipInfo = "Canvas/UnLockTipPanel/Body/tex_Info";
// Half a second more than the flight, so that whatever the landing opens is already there.
constexpr float kFlight = UnLockTipPanel::kFlightSeconds + 0.5f;
constexpr const char* kTutorialMask = "Canvas/GuideMask";
constexpr const char* kTutorialTip = "Canvas/GuideMask/tipRoot/Text_tip";
constexpr const char* kTutorialHole = "Canvas/GuideMask/TargetArea";
constexpr const char* kTutorialClickMask = "Canvas/GuideMask/ClickMask";

class UnLockTipPanelTest : public lobbytest::ServerLobbyFixture {
protected:
    void SetUp() override {
        ServerLobbyFixture::SetUp();
        // With these tutorials marked as done, none of them covers the tips. The patrol test sets
        // its own back to 0.
        OpenLobbyAs({}, {{"guide_1st5pick1", 1}, {"guide_2nd5pick1", 1}, {game::PatrolPanel::kGuide, 1}});
    }
    UnLockTipPanel& Tip() { return *Lobby().UnLockTipPanel; }
    game::LevelUpPanel& LevelUp() { return *Lobby().LevelUpPanel; }
    // Closes the shown tip and lets its icon fly home.
    void CloseTip() {
        ASSERT_TRUE(ui.tap(std::string(kTip) + "/Body/btn_Close")) << ui.dump(kTip);
        // The condition never holds, so this simply runs frames for the whole time.
        RunUntil([] { return false; }, kFlight);
    }
};

TEST_F(UnLockTipPanelTest, EachLevelAndChapterShowsItsFeatureOrNothing) {
    const struct {
        int type;
        int level;
        int chapter;
        const char* info;  // nullptr: no tip
        int orderId;
    } cases[] = {
        {UnLockTipPanel::kByLevel, 1, 1, "Patrol is unlocked now!", 4},
        {UnLockTipPanel::kByLevel, 2, 1, "Shop is unlocked now!", 1},
        {UnLockTipPanel::kByLevel, 3, 1, "Growth Fund is unlocked now!", 6},
        {UnLockTipPanel::kByLevel, 4, 1, nullptr, 0},
        {UnLockTipPanel::kByLevel, 5, 1, "Base is unlocked now!", 2},
        {UnLockTipPanel::kByChapter, 1, 2, "Tasks is unlocked now!", 8},
        {UnLockTipPanel::kByChapter, 1, 3, nullptr, 0},
        {UnLockTipPanel::kByChapter, 1, 4, "Talents is unlocked now!", 3},
        {UnLockTipPanel::kByChapter, 1, 5, "Gold Challenge is unlocked now!", 7},
    };
    for (const auto& c : cases) {
        // The chapter rows keep level 1, which by level would give the patrol tip, so a mix-up of
        // the two types shows in the text.
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.level) + " " +
                     std::to_string(c.chapter));
        PlayerData::PlayerLevel = c.level;
        PlayerData::LockLevelCount = c.chapter;
        // One panel serves all the cases, so a chain left pending by one must not reach the next.
        Tip().isUnLock = 0;
        Tip().OpenPanel(c.type);
        EXPECT_EQ(ui.isShown(kTip), c.info != nullptr);
        // Goes back to 0 when there is no tip: level 4 must not keep the 6 of level 3.
        EXPECT_EQ(Tip().orderId, c.orderId);
        if (c.info) {
            EXPECT_EQ(ui.text(kTipInfo), c.info);
        }
        // Hidden directly and not through its button, so no flight starts and no chained tip
        // follows.
        Tip().sceneObject().setActive(false);
    }
}

TEST_F(UnLockTipPanelTest, TheLevelTwoShopTipChainsTheSignInTipAndTheIconFliesToItsButton) {
    PlayerData::PlayerLevel = 2;
    Tip().OpenPanel(UnLockTipPanel::kByLevel);
    ui.advance(0.5f);
    EXPECT_EQ(ui.text(kTipInfo), "Shop is unlocked now!");
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-unlock.png"));
    ASSERT_TRUE(ui.tap(std::string(kTip) + "/Body/btn_Close"));
    // Only the body goes; the panel itself has to stay active to carry the flying icon.
    EXPECT_FALSE(ui.isShown(std::string(kTip) + "/Body"));
    EXPECT_FALSE(Tip().btn_Close->interactable()) << "closed while the icon flies";
    RunUntil([] { return false; }, kFlight);
    // The test opened one tip only, so this second one was opened by the landing.
    ASSERT_TRUE(ui.isShown(kTip));
    EXPECT_EQ(ui.text(kTipInfo), "Sign-in is unlocked now!");
    CloseTip();
    EXPECT_FALSE(ui.isShown(kTip));
    EXPECT_EQ(Tip().img_AnimationIcon->transform().localPosition(), Tip().endPos);
    // The chain has ended, and the next tip starts with nothing pending.
    EXPECT_EQ(Tip().isUnLock, 0);
}

TEST_F(UnLockTipPanelTest, ATipConfirmedWhileALevelUpHoldsTheLobbyStillLands) {
    PlayerData::PlayerLevel = 2;
    Tip().OpenPanel(UnLockTipPanel::kByLevel);
    LevelUp().OpenPanel({});
    // Game time stands still from here on, so a flight that ran on it would never land.
    ASSERT_EQ(engine::Time::timeScale(), 0);
    ui.advance(0.5f);  // both grow in on real time
    ASSERT_TRUE(ui.tap(std::string(kTip) + "/Body/btn_Close"));
    RunUntil([] { return false; }, kFlight);
    EXPECT_TRUE(Tip().btn_Close->interactable()) << "the icon landed and the chained tip can be closed";
    EXPECT_EQ(ui.text(kTipInfo), "Sign-in is unlocked now!");
}

TEST_F(UnLockTipPanelTest, AfterThePatrolTheSignInTipLeadsTheShopTutorialToTheShopTabThenItsFreeCrate) {
    PlayerData::PlayerLevel = 2;
    Tip().OpenPanel(UnLockTipPanel::kByLevel);
    ui.advance(0.5f);
    CloseTip();
    CloseTip();  // the sign-in tip, whose icon starts the shop tutorial
    std::filesystem::create_directories("/tmp/captures");
    const struct {
        const char* tip;
        const char* capture;
        const char* target;
    } steps[] = {
        {"guide_tip_shop", "/tmp/captures/tutorials-guide_tip_shop.png", "shopBtn"},
        {"guide_tip_shop_draw", "/tmp/captures/tutorials-guide_tip_shop_draw.png", "Button_Free"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tip);
        // Looked up by key, so the check follows the lobby's text table and not a fixed wording.
        const std::string text = game::LobbyText::Get(step.tip);
        ASSERT_TRUE(RunUntil(
            [&] {
                // The click mask has to be gone as well as the text being right, because a tap
                // before that would not reach the button.
                return ui.isShown(kTutorialMask) && ui.text(kTutorialTip) == text &&
                       !ui.isShown(kTutorialClickMask);
            },
            kFlight))
            << ui.dump(kTutorialMask);
        EXPECT_TRUE(ui.capture(step.capture));
        // Taps where the hole is and asks what was hit, which proves that the hole lies over the
        // right button. The first tap also opens the shop, which the second step needs.
        const engine::SceneObject* hit = ui.tapAt(ui.screenPoint(kTutorialHole));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), step.target);
    }
}

TEST_F(UnLockTipPanelTest, ThePatrolTipOpensThePatrolTutorialThenTheChaptersTip) {
    // Undoes SetUp's mark, so that the patrol tutorial can start when the icon lands.
    PlayerData::NoviceGuide[game::PatrolPanel::kGuide] = 0;
    PlayerData::PlayerLevel = 1;
    // Chapter 2 unlocks Tasks, which gives the patrol tip something to chain to.
    PlayerData::LockLevelCount = 2;
    Tip().OpenPanel(UnLockTipPanel::kByLevel);
    ui.advance(0.5f);
    CloseTip();
    EXPECT_TRUE(ui.isShown("Canvas/PatrolPanel"));
    ASSERT_TRUE(ui.isShown(kTip));
    EXPECT_EQ(ui.text(kTipInfo), "Tasks is unlocked now!");
}

TEST_F(UnLockTipPanelTest, TheLevelUpShowsItsDigitsAndRewardHoldsTheLobbyAndAsksForTheUnlock) {
    const struct {
        int level;
        bool single;
        const char* digits[2];
    } cases[] = {{9, true, {"Sprite/9", ""}}, {10, false, {"Sprite/1", "Sprite/0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerData::PlayerLevel = c.level;
        game::Reward reward;
        reward.gold = 100;
        reward.energy = 5;
        LevelUp().OpenPanel(reward);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(ui.isShown(std::string(kLevelUp) + "Single"), c.single);
        EXPECT_EQ(ui.isShown(std::string(kLevelUp) + "Double"), !c.single);
        if (c.single) {
            EXPECT_EQ(ui.sprite(std::string(kLevelUp) + "Single/img_Num"), c.digits[0]);
        } else {
            EXPECT_EQ(ui.sprite(std::string(kLevelUp) + "Double/img_Num1"), c.digits[0]);
            EXPECT_EQ(ui.sprite(std::string(kLevelUp) + "Double/img_Num2"), c.digits[1]);
        }
        EXPECT_EQ(ui.text(std::string(kLevelUp) + "tex_Value"),
                  "Reach Adventure Level " + std::to_string(c.level));
        // Gold and energy were set and diamonds left at zero, so just the first two flags may be
        // on.
        EXPECT_TRUE(LevelUp().haveCoin && LevelUp().haveEnergy && !LevelUp().haveGem);
        // Closed before the icons pop: they go, and the lobby runs again.
        ui.advance(0.3f);
        ASSERT_TRUE(ui.tap(std::string(kLevelUp) + "btn_Close"));
        // The popup had set this to 0; without the reset the lobby would stay frozen.
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(LevelUp().trans_reward->childCount(), 0);
        EXPECT_FALSE(ui.isShown(kTip)) << "levels 9 and 10 unlock nothing";
    }
    RunUntil([] { return false; }, 2);  // the flights land
    // Level 3 has a tip of its own, unlike the two levels above.
    PlayerData::PlayerLevel = 3;
    game::Reward reward;
    reward.gold = 100;
    LevelUp().OpenPanel(reward);
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(ui.capture("/tmp/captures/patrol-levelup.png"));
    ASSERT_TRUE(ui.tap(std::string(kLevelUp) + "btn_Close"));
    // The test never opens the tip itself: closing the popup must ask for it.
    EXPECT_EQ(ui.text(kTipInfo), "Growth Fund is unlocked now!");
}

}  // namespace
