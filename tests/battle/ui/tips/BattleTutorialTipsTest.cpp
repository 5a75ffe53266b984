/*
 * Follows the tips of a player's first fight from the welcome tip, through the move tip with its
 * hint and joystick, to the wave tip. The entry guide_control in PlayerData::NoviceGuide decides
 * whether the chain starts, and closing the hint reports it to the fixture's server. Taps and
 * timers both move the chain on, so the tests drive it either way and check that the fight is
 * paused or running at each stage.
 */
#include "battle/ui/BattleTutorialTips.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/GlabolData.h"
#include "engine/time/Time.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyText.h"
#include "tests/battle/ui/tips/TipsScene.h"
#include "tests/lobby/shell/GuideFixture.h"

namespace game {
namespace {

using namespace tipstest;

constexpr const char* kNoviceGuide = "/user/noviceGuide";

class BattleTutorialTipsTest : public guidetest::GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        // The answer is prepared before any test can complete the tutorial, so the report finds a
        // reply waiting.
        server.reply(kNoviceGuide, {200, "{}"});
        GuideManager::Create();
        scene = TipsScene::Build();
        ui.step();
    }
    int NoviceGuideRequests() const { return static_cast<int>(server.requestsTo(kNoviceGuide).size()); }
    std::string Text(const char* id) const { return LobbyText::Get(id); }

    TipsScene scene;
};

TEST_F(BattleTutorialTipsTest, APlayerPastTheFirstFightSeesNoTip) {
    PlayerData::NoviceGuide["guide_control"] = 1;
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(BattleTutorialTips::OpenFirstTip(*scene.panels.guide));
    ui.advance(1);
    EXPECT_FALSE(ui.isShown(kTip));
    EXPECT_FALSE(ui.isShown(kHint));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleTutorialTipsTest, TheFirstTipPausesAndTappingItsMaskBringsTheHintAndTheJoystick) {
    ASSERT_TRUE(BattleTutorialTips::OpenFirstTip(*scene.panels.guide));
    ui.step();
    EXPECT_EQ(ui.text(kTipText), Text(GameGuidePanel::kWelcomeTip));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(scene.JoystickShown());
    EXPECT_FALSE(ui.isShown(kHint));

    EXPECT_TRUE(ui.tap(kMask));
    EXPECT_EQ(ui.text(kTipText), Text(GameGuidePanel::kMoveTip));
    EXPECT_FALSE(ui.isShown(kMask));
    EXPECT_TRUE(ui.isShown(kHint));
    EXPECT_TRUE(scene.JoystickShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // The first tip's timer, 6 s after it opened, closes the tip shown then.
    ui.advance(GameGuidePanel::kWelcomeSeconds - 0.5f);
    // At 5.5 s the timer has not run out, and at 6.1 s it has. The tap changed the tip's text but
    // did not restart its timer.
    EXPECT_TRUE(ui.isShown(kTip));
    ui.advance(0.6f);
    EXPECT_FALSE(ui.isShown(kTip));
    EXPECT_TRUE(ui.isShown(kHint)) << "only a tap closes the hint";
}

TEST_F(BattleTutorialTipsTest, LeftAloneTheFirstTipClosesAfterSixSecondsOfRealTime) {
    BattleTutorialTips::OpenFirstTip(*scene.panels.guide);
    ui.advance(GameGuidePanel::kWelcomeSeconds - 0.1f);
    EXPECT_EQ(ui.text(kTipText), Text(GameGuidePanel::kWelcomeTip));
    ui.advance(0.2f);
    EXPECT_EQ(ui.text(kTipText), Text(GameGuidePanel::kMoveTip));
    EXPECT_TRUE(ui.isShown(kHint));
}

TEST_F(BattleTutorialTipsTest, ClosingTheHintCompletesTheTutorialOnceAndRunsTheFightAtScaleOne) {
    struct Case {
        const char* name;
        bool byTap;  // else hidden by other means
    };
    for (const Case& c : {Case{"tapped", true}, Case{"hidden", false}}) {
        SCOPED_TRACE(c.name);
        PlayerData::NoviceGuide["guide_control"] = 0;
        // Requests of the case before are dropped, so the count of one below belongs to this case
        // alone.
        server.clear();
        GlabolData::GameTimeScale = 2;  // the fight's own speed does not count here
        // The panel is used again for the second case, so its place in the chain of tips goes back
        // to the start.
        scene.panels.guide->Index = 0;
        BattleTutorialTips::OpenFirstTip(*scene.panels.guide);
        ASSERT_TRUE(ui.tap(kMask));
        if (c.byTap) {
            EXPECT_TRUE(ui.tap(kHintArea));
        } else {
            // Hiding the object directly must finish the tutorial just as a tap does.
            ui.find(kHint).setActive(false);
            ui.step();
        }
        EXPECT_FALSE(ui.isShown(kHint));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(ui.text(kTipText), Text(GameGuidePanel::kWaveTip));
        ASSERT_TRUE(RunUntil([] { return GuideManager::IsDone("guide_control"); }));
        // Waits until no request is under way before counting, so that a second report would be
        // seen.
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(NoviceGuideRequests(), 1);
        ui.advance(GameGuidePanel::kWaveSeconds + 0.1f);
        EXPECT_FALSE(ui.isShown(kTip));
    }
    // This static value outlives the test, so normal speed is put back for the tests that follow.
    GlabolData::GameTimeScale = 1;
}

}  // namespace
}  // namespace game
