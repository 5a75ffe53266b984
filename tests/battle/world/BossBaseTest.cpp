#include <gtest/gtest.h>

#include "battle/world/Boss1.h"
#include "battle/world/Boss8.h"
#include "core/state/GlabolData.h"
#include "engine/gfx/Material.h"
#include "engine/scene/SceneManager.h"
#include "tests/battle/world/BossArena.h"

using namespace game;
using namespace game::testing;

namespace {

class BossBaseTest : public BossArena {};

}  // namespace

TEST_F(BossBaseTest, TheFactoryMakesTheEntityAtStrengthAndInitWithout) {
    // The level index multiplies the growth per level, so 2 adds two steps to the base values of
    // the row.
    level->curIndex = 2;
    const engine::Ref<BossBase> boss = BossFactory::BringIn(3, {0, 1, 0}, 1.5f);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->sceneObject().name(), "Boss3(Clone)");
    // Row 3: Hp 6500 + 2 x 550, Dph 70 + 2 x 9, Ms1 2.
    EXPECT_EQ(boss->hp, 7600);
    // 70 + 2 x 9 = 88.
    EXPECT_EQ(boss->dmg, 88);
    EXPECT_EQ(boss->spd, 2);
    EXPECT_EQ(boss->curHp, 7600);
    EXPECT_EQ(boss->maxHp, 0);  // until the first report
    const BossComponent* stats = boss->bossComponent();
    ASSERT_NE(stats, nullptr);
    // The strength of 1.5 reaches only the entity: 7600 x 1.5 = 11400, while the behaviour's own
    // hp stays at 7600.
    EXPECT_EQ(stats->Hp, 11400);
    EXPECT_EQ(stats->Damage, 66);
    // The entity points back to the object's transform; the arena's FollowBosses copies the
    // position through this link.
    EXPECT_EQ(world().get<BossTag>(boss->entity).bossTrans.get(), &boss->transform());
}

TEST_F(BossBaseTest, AHitDuringTheFlashNeitherRestartsItNorShakesAgain) {
    Boss8& boss = BringIn<Boss8>(8);
    ASSERT_TRUE(boss.mat == nullptr);
    boss.BeHit();
    ASSERT_TRUE(boss.mat);
    EXPECT_TRUE(boss.isFxing);
    // Stops inside the flash, while the fade is above one half, so that the second hit falls in
    // the middle of it.
    runner.advance(0.05f);
    const float fade = boss.mat->getFloat(BossBase::kFadeProperty);
    EXPECT_GT(fade, 0.5f);
    boss.BeHit();  // ignored: the fade goes on from where it is
    runner.step();
    // A flash started afresh would put the fade back to zero.
    EXPECT_NE(boss.mat->getFloat(BossBase::kFadeProperty), 0);
    runner.advance(0.1f);
    EXPECT_FALSE(boss.isFxing);
    EXPECT_NEAR(boss.transform().localScale().y, 1, 1e-4f);
    EXPECT_NEAR(boss.mat->getFloat(BossBase::kFadeProperty), 0, 1e-4f);
}

TEST_F(BossBaseTest, DeathPlaysDieThenTheEffectAndOneSecondLaterTheDropsWorthTheBossCount) {
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(count);
        spawner->log.clear();
        ui->log.clear();
        level->BossIndex = count;  // the game manager has raised it by the time of the drops
        Boss1& boss = BringIn<Boss1>(1);
        // Cleared a second time because bringing the boss in records a SpawnBoss call, and the
        // drops below are compared with the complete list of calls.
        spawner->log.clear();
        const engine::Ref<engine::SceneObject> object(&boss.sceneObject());
        // A position away from the spawn point shows that the drops follow the boss: from (1, 2)
        // the treasure lands 0.4 above, the meat and the magnet 0.8 above and half a unit to
        // either side.
        boss.transform().setPosition({1, 2, 0});
        Kill(boss);
        EXPECT_TRUE(boss.isDead);
        EXPECT_EQ(ui->log.count("BossDead"), 1);
        runner.advance(1.05f);  // "Die" has ended: the death effect stands, the drops wait
        EXPECT_FALSE(Named("FX_BossDie(Clone)").empty());
        EXPECT_EQ(spawner->log.count("SpawnTreasure"), 0);
        runner.advance(1.0f);
        EXPECT_EQ(spawner->log.calls,
                  (std::vector<std::string>{"SpawnTreasure(1, 2.4, 0, " + std::to_string(count) + ")",
                                            "SpawnMeat(0.5, 2.8, 0)", "SpawnMagnet(1.5, 2.8, 0)"}));
        EXPECT_TRUE(ui->log.contains("InsBonusItems(1, 2, 0)"));
        EXPECT_FALSE(object);
        runner.advance(2);  // nothing of the boss goes on after it
        // The game log is not cleared between rounds, so the total equals the round number; a
        // second report from a dead boss would push it higher.
        EXPECT_EQ(game->log.count("OnBossDead"), count);
    }
}

TEST_F(BossBaseTest, EveryBossDiesThroughTheHitPassAndLeavesItsDropsAndNothingElse) {
    for (const int id : {1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(id);
        spawner->log.clear();
        game->log.clear();
        const engine::Ref<BossBase> boss = BossFactory::BringIn(id, {hero->pos.x, hero->pos.y + 1.5f, 0}, 1);
        ASSERT_TRUE(boss);
        ui->current = boss;
        // Dying in the middle of an attack is the harder case, since lines, effects and global
        // flags may then be in use and have to be cleaned up.
        runner.advance(2.5f);  // into its first attack
        Kill(*boss);
        ASSERT_TRUE(boss->isDead);
        runner.advance(2.2f);
        EXPECT_FALSE(boss);
        EXPECT_EQ(game->log.calls, std::vector<std::string>{"OnBossDead()"});
        EXPECT_EQ(spawner->log.count("SpawnTreasure"), 1);
        EXPECT_EQ(spawner->log.count("SpawnMeat"), 1);
        EXPECT_EQ(spawner->log.count("SpawnMagnet"), 1);
        // Its loose objects went with it.
        for (const char* left :
             {"RedLine", "FX_B006_S1_1(Clone)", "FX_B006_N1_3(Clone)", "FX_B007_J1_1(Clone)"}) {
            EXPECT_TRUE(Named(left).empty()) << left;
        }
        // These globals outlive the boss, so a value left behind would carry over into the next
        // fight.
        EXPECT_EQ(GlabolData::OverrideZ, 0);
        EXPECT_FALSE(GlabolData::InHexCheck);
    }
}
