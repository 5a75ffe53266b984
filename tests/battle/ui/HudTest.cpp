// The HUD over a fight driven as the battle world drives it: the clock,
// kills, experience, skill energy, timed pickups, camera and joystick.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "tests/battle/ui/HudFixture.h"

namespace game::testing {
namespace {

using HudTest = HudFixture;

// Each test calls the HUD's methods as the fight would, lets the driver run frames, then reads
// back what is drawn by scene path: texts, bar fills, visibility. What the HUD asks of the world
// shows up in the logs of the recording fakes, such as the spawner's. Several tests raise the time
// scale to 20 to cover minutes of fight quickly, and set it back to 1 where real-speed timing
// matters.
const std::string kClock = std::string(kTop) + "/timeText";
const std::string kKills = std::string(kTop) + "/deadText";
const std::string kExp = std::string(kTop) + "/expBarBg/expBar";
const std::string kMana = std::string(kTop) + "/manaBarBg/manaBar";
const std::string kLevel = std::string(kTop) + "/LvBadge/lvText";

TEST_F(HudTest, TheClockTicksAtOnceAndStandsStillAtTenMinutes) {
    ui->LaunchUILogic();
    EXPECT_TRUE(level->log.contains("LaunchClock()"));
    // One frame is enough because the first tick comes at launch, not a second later. The clock
    // therefore runs one ahead of the elapsed time: at 58.5 s it has ticked 59 times and shows
    // 00:59, which is why the loop below stops half a second early.
    driver.step();
    EXPECT_EQ(driver.text(kClock), "00:01");
    // A fast fight: 20 seconds of game time per real second.
    engine::Time::setTimeScale(20);
    const struct {
        int at;
        const char* shown;
    } checkpoints[] = {{59, "00:59"}, {60, "01:00"}, {599, "09:59"}, {600, "10:00"}, {660, "10:00"}};
    for (const auto& c : checkpoints) {
        SCOPED_TRACE(c.at);
        while (engine::Time::time() < static_cast<float>(c.at) - 0.5f) driver.step();
        EXPECT_EQ(driver.text(kClock), c.shown);
        EXPECT_EQ(ui->PassTime(), std::min(c.at, IGameManager::GameTotalTime));
    }
    EXPECT_EQ(ui->FinalTime(), "10:00");
}

TEST_F(HudTest, KillsExperienceAndEnergyFollowTheFight) {
    EXPECT_EQ(driver.text(kKills), "0");
    EXPECT_EQ(ui->DeadNum(), 0);
    ui->EnemyDead(40);
    EXPECT_EQ(driver.text(kKills), "40");
    EXPECT_EQ(ui->DeadNum(), 40);

    // The bar shows the first number over the second, 5 / 20 = 0.25, and the third is the level.
    // The last argument says whether this gain is a level-up; with false the panel must stay
    // closed and time must keep running.
    ui->AddExp(5, 20, 3, 0, false);
    EXPECT_FLOAT_EQ(driver.fill(kExp), 0.25f);
    EXPECT_EQ(driver.text(kLevel), "3");
    EXPECT_EQ(engine::Time::timeScale(), 1) << "no level-up, no pause";
    EXPECT_FALSE(driver.isShown(kPanel));

    ui->RefreshMana(15);
    EXPECT_FLOAT_EQ(driver.fill(kMana), 15.0f / kSkillCost);

    // The skill drains the bar over 10 s of game time; a pause holds it.
    int finished = 0;
    ui->ManaDownToZero([&] { ++finished; });
    // Half of the ten seconds leaves half of the starting fill: 0.75 falls to 0.375. The small
    // tolerance covers the frame on which the reading lands.
    driver.advance(5);
    EXPECT_NEAR(driver.fill(kMana), 0.375f, 0.01f);
    engine::Time::setTimeScale(0);
    driver.advance(3);
    EXPECT_NEAR(driver.fill(kMana), 0.375f, 0.01f);
    engine::Time::setTimeScale(1);
    // The remaining five seconds plus a margin, so that the last frame is surely past the end. The
    // callback must then have run exactly once, not once per frame at zero.
    driver.advance(5.1f);
    EXPECT_FLOAT_EQ(driver.fill(kMana), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(HudTest, APickupFallsAtEveryWholeMinuteOnceEvenWhileTheClockStandsStill) {
    // Checked before the clock is launched, so this first pickup does not depend on a tick.
    EXPECT_EQ(spawner->log.count("SpawnItem"), 1) << "the start of the fight counts";
    ui->LaunchUILogic();
    engine::Time::setTimeScale(20);
    while (ui->PassTime() < 125) driver.step();
    EXPECT_EQ(spawner->log.count("SpawnItem"), 3) << "0, 60 and 120 s";

    // A boss holds the clock at a whole minute: one pickup for that value.
    ui->cancelInvoke();
    ui->passTime = 180;
    driver.advance(4);
    EXPECT_EQ(spawner->log.count("SpawnItem"), 4);
}

TEST_F(HudTest, TheCameraFollowsTheHeroWithinTheMapsBounds) {
    // The camera copies the hero's x and y up to the limits of the map kind and keeps z at -20
    // throughout. On map 2 a hero at x 5 leaves the camera at 1.75, while y 40 passes through
    // unchanged.
    const struct {
        int mapKind;
        engine::Vec3 hero;
        engine::Vec3 camera;
    } cases[] = {
        {1, {12, -30, -1}, {12, -30, -20}},  // open map: no bounds
        {2, {5, 40, -1}, {1.75f, 40, -20}},  // corridor: x held, y free
        {2, {-0.5f, 3, -1}, {-0.5f, 3, -20}}, {3, {10, -9, -1}, {4.5f, -2.35f, -20}},  // arena: both held
        {3, {-2, 1, -1}, {-2, 1, -20}},
    };
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "map " << c.mapKind << " hero " << c.hero.x << ", " << c.hero.y);
        level->mapKind = c.mapKind;
        heroes->pos = c.hero;
        driver.step();
        const engine::Vec3 at = camera->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.camera.x);
        EXPECT_FLOAT_EQ(at.y, c.camera.y);
        EXPECT_FLOAT_EQ(at.z, c.camera.z);
        // The hero's bar sits over the hero: centred while the camera is on it, off-centre when held back.
        const engine::Vec2 bar = ui->barGO->anchoredPosition();
        // Both sides of the comparison are booleans: the bar is right of centre exactly when the
        // hero is right of the camera. One unit of slack absorbs rounding. The cases hold the
        // camera back only to the right and downwards, so only those two directions are compared.
        EXPECT_EQ(bar.x > 1, c.hero.x > c.camera.x);
        EXPECT_EQ(bar.y < -1, c.hero.y < c.camera.y);
    }
}

TEST_F(HudTest, TheBannerAndTheJoystickShowAndHide) {
    const std::string banner = std::string(kHud) + "/warningGO";
    EXPECT_FALSE(driver.isShown(banner));
    engine::LogCapture log;
    ui->ControlWaring(true);
    EXPECT_TRUE(driver.isShown(banner));
    EXPECT_TRUE(log.contains("ControlWaring:True"));
    ui->ControlWaring(false);
    EXPECT_FALSE(driver.isShown(banner));

    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
    // The joystick is hidden by scaling it to zero, so its scale is what tells shown from hidden.
    ui->ControlJoystickShow(false);
    EXPECT_FLOAT_EQ(JoystickScale(), 0);
    ui->ControlJoystickShow(true);
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
}

TEST_F(HudTest, ThePauseButtonStopsTheFightUnderItsPanel) {
    const std::string button = std::string(kHud) + "/pauseBtn";
    const engine::Ref<engine::SceneObject> panel = ui->pausePanelGO;
    ASSERT_TRUE(panel);
    // The reference taken above keeps the panel at hand while the HUD's own field is empty, so it
    // can be put back for the second half.
    ui->pausePanelGO = {};
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(engine::Time::timeScale(), 1) << "no panel: nothing could resume the fight";

    ui->pausePanelGO = panel;
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(panel->activeSelf());
    // Time scale is 0 here, so a growth driven by game time would never reach full size.
    driver.advance(UIManager::kPausePopSeconds + 0.05f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1) << "grown on real time";
}

TEST_F(HudTest, CaptureOfTheHudInAFight) {
    ui->LaunchUILogic();
    engine::Time::setTimeScale(20);
    while (ui->PassTime() < 154) driver.step();
    // Back to normal speed before the picture is set up, so the frame that follows moves the fight
    // on by a normal step.
    engine::Time::setTimeScale(1);
    ui->EnemyDead(137);
    ui->AddExp(14, 40, 7, 0, false);
    ui->RefreshMana(13);
    heroes->pos = {0.8f, -0.6f, -1};
    hero->curHp = 70;
    ui->ControlWaring(true);
    driver.step();
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/hud-fight.png"));

    ui->ControlWaring(false);
    // Owned items are added before the level-up so that the draw for the second picture takes
    // place with a weapon and a buff already held.
    heroes->HeroWeapons.emplace_back("W001", 2, 0);
    heroes->HeroBuffs.emplace_back("F001", 1, 0);
    LevelUp();
    EXPECT_TRUE(driver.capture("/tmp/captures/hud-levelup.png"));
}

}  // namespace
}  // namespace game::testing
