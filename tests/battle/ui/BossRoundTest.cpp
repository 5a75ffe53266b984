// The boss round the HUD runs: warning, boss bar, arena, the boss brought in,
// the bar's trailing preview, and the HUD back once the boss is dead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/data/BattleTables.h"
#include "engine/scene/SceneManager.h"
#include "tests/battle/ui/PanelsFixture.h"

namespace game::testing {
namespace {

using BossRoundTest = PanelsFixture;

const std::string kWarning = std::string(kHud) + "/bossComingGO";
const std::string kBanner = std::string(kHud) + "/bossComingGO2";
const std::string kBossBar = std::string(kHud) + "/bossHpGO";
// This path and the two below are joined to kBossBar, and variables at namespace scope are set up
// from top to bottom, so kBossBar has to stay above them. The live bar is a child of the preview
// bar, hence the longer path.
const std::string kHp = kBossBar + "/hpPreviewImageBg/hpPreviewImage/hpImage";
const std::string kPreview = kBossBar + "/hpPreviewImageBg/hpPreviewImage";
const std::string kName = kBossBar + "/nameText";
constexpr int kBoss = 2;

TEST_F(BossRoundTest, TheArenaFencesTheHeroInOnTheOpenMapAndTopAndBottomElsewhere) {
    const struct {
        int mapKind;
        engine::Vec3 hero;
        // Lower left and upper right corner of the arena. On map kind 1 it is centred on the hero
        // at (2, 10): x 2 - 5.6 to 2 + 5.6, y 10 - 4 to 10 + 4. On the others x stays within -3 to
        // 3 and only y follows the hero, 3 each way.
        engine::Vec2 limit1, limit2;
        bool sides;
    } cases[] = {
        {1, {2, 10, -1}, {-3.6f, 6}, {7.6f, 14}, true},
        {2, {2, 10, -1}, {-3, 7}, {3, 13}, false},
        {3, {-4, -1, -1}, {-3, -4}, {3, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapKind);
        const UIManager::BossArena arena = UIManager::ArenaFor(c.hero, c.mapKind);
        EXPECT_NEAR(arena.limit1.x, c.limit1.x, 1e-4f);
        EXPECT_NEAR(arena.limit1.y, c.limit1.y, 1e-4f);
        EXPECT_NEAR(arena.limit2.x, c.limit2.x, 1e-4f);
        EXPECT_NEAR(arena.limit2.y, c.limit2.y, 1e-4f);
        bool anySide = false;
        float farthestX = -1e9f;
        float farthestY = -1e9f;
        for (const engine::Vec3& f : arena.fences) {
            // Fences must carry the very limit values, so the floats are compared exactly. A
            // corner counts as top or bottom, so only a fence outside both rows sets anySide.
            const bool onTopOrBottom = f.y == arena.limit1.y || f.y == arena.limit2.y;
            const bool onSide = f.x == arena.limit1.x || f.x == arena.limit2.x;
            EXPECT_TRUE(onTopOrBottom || onSide) << f.x << ", " << f.y;
            anySide = anySide || !onTopOrBottom;
            farthestX = std::max(farthestX, f.x);
            farthestY = std::max(farthestY, f.y);
        }
        EXPECT_EQ(anySide, c.sides);
        // The rows reach the far corner (open map) or run 19 fences from -3 (others).
        if (c.sides) {
            EXPECT_GE(farthestX, arena.limit2.x);
            // The row runs in steps of 0.35 and may overshoot the corner, but by less than one
            // step.
            EXPECT_LT(farthestX, arena.limit2.x + 0.35f);
            EXPECT_GE(farthestY, arena.limit2.y);
        } else {
            // Two rows of 19, the last fence of each at -3 + 0.35 * 18 = 3.3.
            EXPECT_EQ(arena.fences.size(), 38u);
            EXPECT_NEAR(farthestX, -3 + 0.35f * 18, 1e-4f);
        }
    }
}

TEST_F(BossRoundTest, TheRoundRunsOnGameTimeFromWarningToBossAndTheHudComesBackAfterItsDeath) {
    level->mapKind = 1;
    level->curIndex = 2;
    heroes->pos = {2, 10, -1};
    ui->LaunchUILogic();
    driver.advance(4.5f);
    ui->BossAppearUI(kBoss, 1.5f);
    const int clock = ui->PassTime();
    const float start = engine::Time::time();
    // Steps until t seconds of game time have gone since the boss was called, so frame overshoot
    // does not add up from one checkpoint to the next. It must be used with time running: at time
    // scale 0 the loop would never end.
    auto at = [&](float t) {
        while (engine::Time::time() - start < t) driver.step();
    };
    at(1);
    EXPECT_TRUE(driver.isShown(kWarning));
    EXPECT_FALSE(driver.isShown(kBanner));
    // A level-up during the warning holds the whole sequence for as long as it is open.
    engine::Time::setTimeScale(0);
    // Three seconds of frames pass here with game time standing still. If the sequence ran on real
    // time, the warning would be gone at the next checkpoint.
    driver.advance(3);
    engine::Time::setTimeScale(1);
    at(2.9f);
    EXPECT_TRUE(driver.isShown(kWarning));
    at(3.1f);
    EXPECT_FALSE(driver.isShown(kWarning));
    EXPECT_TRUE(driver.isShown(kBanner));
    EXPECT_FALSE(driver.isShown(kBossBar));
    at(5.1f);
    EXPECT_TRUE(driver.isShown(kBossBar));
    EXPECT_FALSE(driver.isShown(kTop));
    EXPECT_TRUE(driver.isShown(kPauseButton)) << "the fight can still be paused";
    EXPECT_EQ(driver.text(kName), static_boss_attribute::Find(kBoss)->EnglishName);
    EXPECT_TRUE(spawner->log.contains("ClearAllEnemies()"));
    EXPECT_EQ(LastMusic(), "Music/boss");
    EXPECT_LT(driver.fill(kHp), 0.1f);
    at(6.9f);
    EXPECT_EQ(bosses->log.count("InsBoss"), 0);
    EXPECT_TRUE(driver.isShown(kBanner));
    at(7.1f);
    EXPECT_FALSE(driver.isShown(kBanner));
    EXPECT_FLOAT_EQ(driver.fill(kHp), 1);
    EXPECT_FLOAT_EQ(driver.fill(kPreview), 1);

    // The arena round the hero, the hero held in it, the boss over the hero.
    EXPECT_EQ(spawner->log.count("SpawnFence"),
              static_cast<int>(UIManager::ArenaFor(heroes->pos, 1).fences.size()));
    EXPECT_NEAR(ui->Limit1.x, -3.6f, 1e-4f);
    EXPECT_NEAR(ui->Limit2.y, 14, 1e-4f);
    EXPECT_EQ(joystick->log.count("SetLimit"), 1);
    EXPECT_TRUE(bosses->log.contains("InsEntityBoss(2, 2, 11.5, 0, 1.5)")) << bosses->log.calls.back();
    ASSERT_TRUE(ui->bossGO);
    EXPECT_FLOAT_EQ(ui->bossGO->transform().position().y, 11.5f);
    EXPECT_FLOAT_EQ(ui->BossPoints.x, 2);
    const auto& row = *static_boss_attribute::Find(kBoss);
    auto* boss = ui->bossGO->getComponent<RecordingBoss>();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->log.count("Init"), 1);
    // rfind from position 0 can match only at the start, so this is a prefix test: health and
    // damage with two growth steps added are checked, the later arguments are left open.
    EXPECT_EQ(boss->log.calls[0].rfind("Init(" + std::to_string(row.Hp + 2 * row.HpAdd) + ", " +
                                           std::to_string(row.Dph + 2 * row.DphAdd) + ", ",
                                       0),
              0u)
        << boss->log.calls[0];
    EXPECT_EQ(ui->PassTime(), clock) << "the clock stands still through the boss";

    ui->BossHpChange2(300, 400, ui->bossTrans);
    EXPECT_FLOAT_EQ(driver.fill(kHp), 0.75f);
    EXPECT_TRUE(boss->log.contains("BeHit()"));
    EXPECT_TRUE(boss->log.contains("GetCurHp(300, 400)"));
    // The end comes in three calls: BossDead lets the boss die and changes the music, OnBossDead
    // brings back the HUD and the clock, and ClearBoss lets go of the boss object.
    ui->BossDead();
    EXPECT_TRUE(boss->log.contains("Dead()"));
    EXPECT_EQ(LastMusic(), "Music/battle");
    ui->OnBossDead();
    driver.step();
    EXPECT_FALSE(driver.isShown(kBossBar));
    EXPECT_TRUE(driver.isShown(kTop));
    EXPECT_EQ(ui->PassTime(), clock + 1) << "the clock ticks again at once";
    ui->ClearBoss();
    driver.step();
    EXPECT_FALSE(ui->bossGO);
}

TEST_F(BossRoundTest, ThePreviewBarWaitsAfterHitsAndDrainsAtOnceFromTheTenthHit) {
    const struct {
        const char* name;
        int hits;
        float drainStartsAfterLastHit;  // seconds from the last hit to the first move
    } cases[] = {{"five spaced hits", 5, UIManager::kPreviewDelay}, {"twelve rapid hits", 12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->hpImage->setFillAmount(1);
        ui->hpPreviewImage->setFillAmount(1);
        // Both rows use the same HUD, so the hit count, the following flag and whatever followTc
        // still runs from the first row have to be cleared before the second.
        ui->recFollowTimes = 0;
        ui->isFollowing = false;
        ui->followTc.kill();
        const int maxHp = 1000;
        int hp = maxHp;
        for (int i = 0; i < c.hits; ++i) {
            hp -= 20;
            ui->BossHpChange(hp, maxHp, kBoss);
            driver.advance(c.hits > 10 ? 1.0f / 60 : 0.1f);
        }
        // Five hits of 20 leave 900 of 1000, so 0.9; twelve leave 760, so 0.76, while the preview
        // stops at the value after the tenth, 0.8.
        const float lastFill = static_cast<float>(hp) / maxHp;
        // Twelve hits drain from the tenth: the aim is the bar at that hit, not the last.
        const float aim =
            c.hits > 10 ? static_cast<float>(maxHp - 20 * UIManager::kPreviewCatchUpHits) / maxHp : lastFill;
        const float before = driver.fill(kPreview);
        if (c.drainStartsAfterLastHit > 0) {
            EXPECT_FLOAT_EQ(before, 1) << "still while the hits go on";
            // 0.1 s has gone since the last hit, so this stops 0.05 s short of the delay, and the
            // next 0.15 s ends 0.1 s past it.
            driver.advance(c.drainStartsAfterLastHit - 0.15f);
            EXPECT_FLOAT_EQ(driver.fill(kPreview), 1);
            driver.advance(0.15f);
        } else {
            EXPECT_LT(before, 1) << "draining already";
        }
        const float from = driver.fill(kPreview);
        driver.advance(0.2f);
        EXPECT_NEAR(from - driver.fill(kPreview), UIManager::kPreviewSpeed * 0.2f, 0.01f);
        driver.advance(2);
        EXPECT_NEAR(driver.fill(kPreview), aim, 1e-4f);
        // Once the preview has arrived, count and flag are back at their start, so a new series of
        // hits is counted afresh.
        EXPECT_EQ(ui->recFollowTimes, 0);
        EXPECT_FALSE(ui->isFollowing);
    }
}

TEST_F(BossRoundTest, AHitOnABossWithoutItsObjectStillMovesTheBar) {
    // No boss 7 has been made yet, so the bar moves alone, to 50 / 200. After InsBoss the same
    // call also reaches the boss.
    ui->BossHpChange(50, 200, 7);
    EXPECT_FLOAT_EQ(driver.fill(kHp), 0.25f);
    auto boss = bosses->InsBoss(7);
    ui->BossHpChange(40, 200, 7);
    EXPECT_TRUE(boss->getComponent<RecordingBoss>()->log.contains("BeHit()"));
}

TEST_F(BossRoundTest, BonusEffectsSpreadThenChaseTheHeroAndGo) {
    engine::Prefabs::add("Fx/FX_RZ_TY_ZB_random", [](engine::Transform*) -> engine::SceneObject& {
        return engine::SceneObject::create("FX_RZ_TY_ZB_random");
    });
    engine::Prefabs::add("Fx/FX_RZ_TY_ZB_random_Chip", [](engine::Transform*) -> engine::SceneObject& {
        return engine::SceneObject::create("FX_RZ_TY_ZB_random_Chip");
    });
    heroes->pos = {0, -3, -1};
    ui->InsBonusItems(1, 2, 0);
    driver.advance(0.6f);
    ASSERT_TRUE(ui->bonus1 && ui->bonus2);
    EXPECT_NEAR(ui->bonus1->transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(ui->bonus2->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(ui->bonus2->transform().position().y, 3, 1e-3f);
    driver.advance(3);
    EXPECT_FALSE(ui->bonus1);
    EXPECT_FALSE(ui->bonus2);
}

TEST_F(BossRoundTest, CaptureOfTheBossBar) {
    ui->LaunchUILogic();
    ui->BossAppearUI(kBoss, 1);
    // At 3.5 s the second banner is up; 4 s later the boss is in, so the hit has a bossTrans to go
    // to. The captures are only written, not compared with a picture.
    driver.advance(3.5f);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-boss-warning.png"));
    driver.advance(4);
    ui->BossHpChange2(620, 1000, ui->bossTrans);
    driver.advance(0.7f);
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-boss-bar.png"));
}

}  // namespace
}  // namespace game::testing
