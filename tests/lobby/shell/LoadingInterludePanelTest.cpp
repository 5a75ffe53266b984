/*
 * Drives the loading overlay through scene changes and checks when it covers the screen, when
 * touches get past it and what it asks of the joystick. The fixture registers two scenes with the
 * same contents, so only their names tell the lobby from the battle. A test opens a scene,
 * advances the driver's clock and reads the active scene, the overlay's visibility and the
 * recorded joystick calls.
 */
#include "lobby/shell/LoadingInterludePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "tests/lobby/shell/GuideFixture.h"

namespace game {
namespace {

namespace w = engine::widgets;
using engine::SceneManager;

constexpr const char* kOverlay = "Canvas/LoadingInterludePanel";
// Stops 0.05 s short of the cover time; a further 0.1 s then ends 0.05 s past it, so the two
// advances straddle the moment whatever timeSpeed is.
constexpr float kJustBefore = LoadingInterludePanel::timeSpeed - 0.05f;

class LoadingInterludePanelTest : public guidetest::GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        LoadingInterludePanel::RegisterPrefab();
        // Each scene: a button under the overlay, then the overlay on top.
        for (const char* scene : {"Lobby", "Game"}) {
            // The builder runs at each load, not at registration, so every opening gets a fresh
            // overlay that reports to the running test's vector.
            SceneManager::registerScene(scene, [this] {
                engine::Transform& canvas = w::canvas("Canvas").transform();
                w::button("Start", canvas, {}, {300, 300}, engine::Color::white());
                const engine::Ref<engine::SceneObject> overlay =
                    engine::Prefabs::instantiate(LoadingInterludePanel::kPrefabPath, &canvas);
                overlay->setName(LoadingInterludePanel::kRootName);
                // Set while the scene is built, before its objects start, so that a call made as
                // the overlay starts is recorded too.
                overlay->getComponent<LoadingInterludePanel>()->ControlJoystickShow = [this](bool show) {
                    joystick.push_back(show);
                };
            });
        }
    }
    void Open(const char* scene) {
        SceneManager::loadScene(scene);
        ui.step();  // the scene changes at the end of the frame
        ui.step();  // and starts in the next
        ASSERT_EQ(SceneManager::activeScene().name(), scene);
    }

    std::vector<bool> joystick;  // what the overlay asked of the HUD's joystick
};

TEST_F(LoadingInterludePanelTest, OutsideTheBattleTheOverlayHidesAtOnce) {
    Open("Lobby");
    EXPECT_FALSE(ui.isShown(kOverlay));
    EXPECT_TRUE(ui.tap("Canvas/Start"));
    EXPECT_TRUE(joystick.empty());
}

TEST_F(LoadingInterludePanelTest, ASceneChangeRunsBehindTheCoverAfterAQuarterSecondOfRealTime) {
    Open("Lobby");
    // Scaled time now stands still, so the change below can only come from a clock that ignores
    // the scale.
    engine::Time::setTimeScale(0);  // as under a result screen
    bool covered = false;
    LoadingInterludePanel::ScaleDown([&] {
        // Read inside the callback because afterwards the same path finds the new scene's own
        // overlay.
        covered = ui.isShown(kOverlay);
        SceneManager::loadScene("Game");
    });
    ui.advance(kJustBefore);
    EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
    EXPECT_TRUE(ui.isShown(kOverlay));
    EXPECT_FALSE(ui.tap("Canvas/Start")) << "the cover takes every touch";
    ui.advance(0.1f);
    // The load requested in the callback waits for the end of a frame; this extra step gives the
    // new scene its start.
    ui.step();
    EXPECT_TRUE(covered);
    EXPECT_EQ(SceneManager::activeScene().name(), "Game");
    EXPECT_TRUE(ui.isShown(kOverlay)) << "the battle opens covered";
}

TEST_F(LoadingInterludePanelTest, TheBattleOpeningShowsTheJoystickOnlyToAPlayerPastTheFirstFight) {
    struct Case {
        int flag;
        std::vector<bool> joystick;
    };
    // With flag 0 the joystick is only hidden; with flag 1 it is hidden first and shown again once
    // the cover is gone.
    for (const Case& c : {Case{0, {false}}, Case{1, {false, true}}}) {
        SCOPED_TRACE(c.flag);
        joystick.clear();
        PlayerData::NoviceGuide["guide_control"] = c.flag;
        Open("Game");
        // Ends 0.1 s before the cover has gone; the 0.2 s below then ends 0.1 s after it.
        ui.advance(LoadingInterludePanel::kOpeningHoldSeconds + LoadingInterludePanel::kUncoverSeconds -
                   0.1f);
        EXPECT_TRUE(ui.isShown(kOverlay));
        EXPECT_EQ(joystick, std::vector<bool>{false});
        ui.advance(0.2f);
        EXPECT_FALSE(ui.isShown(kOverlay));
        EXPECT_EQ(joystick, c.joystick);
    }
}

TEST_F(LoadingInterludePanelTest, WithoutAnOverlayTheSceneChangesAtOnceAndSaysSo) {
    Open("Lobby");
    engine::destroy(ui.find(kOverlay));
    ui.step();
    engine::LogCapture log;
    bool ran = false;
    LoadingInterludePanel::ScaleDown([&] { ran = true; });
    // No frame has run since the call, so the action must have been run inside ScaleDown itself.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "no overlay"));
}

}  // namespace
}  // namespace game
