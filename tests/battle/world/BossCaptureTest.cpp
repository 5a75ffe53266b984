/*
 * Builds one still picture of three bosses in typical states and saves it for a person to look at.
 * Each boss is brought in and moved to its own place, scheduled calls are cancelled where they
 * would disturb the pose, and the clock then runs until boss 2 is aiming. The automatic checks
 * cover only the shield count being visible and the capture being written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/world/Boss2.h"
#include "battle/world/Boss6.h"
#include "battle/world/Boss8.h"
#include "battle/world/WorldText.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/testing/UiDriver.h"
#include "tests/battle/world/BossArena.h"

using namespace game;
using namespace game::testing;

namespace {

class BossCaptureTest : public BossArena {};

}  // namespace

TEST_F(BossCaptureTest, AnArenaWithTheStoneBossShieldedAndAnAimingBoss) {
    // A look by eye: boss 6 among its stones with its shield count, boss 2
    // aiming its line at the hero, boss 8 with its turning group.
    engine::Screen::setSize(540, 960);
    engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
    cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.addComponent<engine::Camera>().setOrthographicSize(5);
    hero->pos = {0, -2, -1};
    Boss6& stoneBoss = BringIn<Boss6>(6);
    stoneBoss.transform().setPosition({0, 2.5f, 0});
    // Stops the calls the boss has scheduled for itself, so that the skillEarth call below is the
    // one that sets its state for the picture.
    stoneBoss.cancelInvoke();
    for (const auto& stone : stoneBoss.stoneList)
        stone->transform().setPosition(stone->transform().position() + engine::Vec3{0, 1, 0});
    stoneBoss.skillEarth();
    Boss2& aiming = BringIn<Boss2>(2);
    aiming.transform().setPosition({-1.8f, -3.6f, 0});
    Boss8& chaser = BringIn<Boss8>(8);
    chaser.transform().setPosition({1.8f, -3.6f, 0});
    chaser.cancelInvoke();
    runner.advance(3.2f);  // boss 2's line has grown halfway
    ASSERT_TRUE(stoneBoss.text && stoneBoss.text->sceneObject().activeSelf());
    engine::UiDriver ui(runner);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(ui.capture("/tmp/captures/bosses-arena.png"));
}
