/*
 * Checks what happens once an enemy is dead: it is removed, counted, and replaced by a death
 * animation and its drops. The tests set health to 0 or raise the clear flag by hand, so no weapon
 * is needed, and one step covers the death. The animation carries the gem template with it and
 * turns into the gem when it finishes, so the gem comes later than the other drops. Fences follow
 * their own rule and leave the kill count alone.
 */
#include <gtest/gtest.h>

#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

TEST(EnemyHpSystemTest, OnlyTheDeadGoAndEachLeavesItsDeathAnimation) {
    BattleSim sim;
    const Entity alive = sim.Enemy({1, 1, 1}, 1);
    const Entity dead = sim.Enemy({2, 3, 1}, 0);
    const Entity cleared = sim.Enemy({4, 5, 1}, 500);
    // The flag kills regardless of health, here with 500 left.
    sim.Stats(cleared).DeadBySystem = true;
    sim.Step();

    EXPECT_TRUE(sim.world.exists(alive));
    EXPECT_FALSE(sim.world.exists(dead));
    EXPECT_FALSE(sim.world.exists(cleared));  // a clear counts as a kill
    EXPECT_EQ(sim.game.enemyDeadNum, 2);
    const std::vector<Entity> animations = sim.All<AniTag>();
    ASSERT_EQ(animations.size(), 2u);
    // The order of the two animations is not relied on; x tells which one belongs to the enemy
    // that died at (2, 3).
    const Entity animation = sim.Pos(animations[0]).x == 2 ? animations[0] : animations[1];
    EXPECT_EQ(sim.Pos(animation), (engine::Vec3{2, 3, 0.01f}));
    // The template travels with the animation because the enemy is gone by the time the gem is
    // made.
    EXPECT_EQ(sim.world.get<SpawnerExp>(animation).Prefab, sim.gemTemplate);
    const auto& sprite = sim.world.get<SpriteSheetAnimation_Data>(animation);
    EXPECT_EQ(sprite.currentFrame, 0);
    EXPECT_EQ(sprite.frameCount, 8);
    EXPECT_EQ(sprite.frameTimerCD, 6);
    EXPECT_EQ(sprite.UvGrid_X, 32);
    EXPECT_EQ(sprite.UvGrid_Y, 16);
    EXPECT_EQ(sprite.flip, -1);
    EXPECT_EQ(sprite.beginXIndex, 3);
    EXPECT_EQ(sprite.beginYIndex, 4);
    EXPECT_TRUE(sprite.isOneTime);
    EXPECT_TRUE(sprite.firstKey);
    EXPECT_EQ(sprite.scaleX, 0.5f);
    EXPECT_EQ(sprite.matIndex, 0);
    EXPECT_EQ(sprite.color, engine::Color::white());
}

// The drops are independent of each other: the last row meets every condition and gets all of
// them. Bomb damage is the hero's final weapon damage divided by 4 or by 2 with the fraction
// dropped: 103 gives 25 and 51.
TEST(EnemyHpSystemTest, DropsFollowTheMapTheFlagsAndTheBombAbility) {
    const struct {
        const char* name;
        int mapKind;
        bool poisoner, treasure;
        int abilityBomb;
        bool coin, poison;
        int bombDmg;  // -1: no bomb
    } cases[] = {
        {"chapter map: nothing extra", 1, false, false, 0, false, false, -1},
        {"gold challenge: coins", 2, false, false, 0, true, false, -1},
        {"poisoner", 1, true, false, 0, false, true, -1},
        {"bomb ability 1: a quarter of 103", 1, false, false, 1, false, false, 25},
        {"bomb ability 2: half of 103", 1, false, false, 2, false, false, 51},
        {"elite with a chest", 2, true, true, 2, true, true, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSim sim;
        GlabolData::CurMapKind = c.mapKind;
        sim.heroManager.AbilityBomb = c.abilityBomb;
        sim.hero.weaponFinalDmg = 103;
        // Starts with no health, so the first step already handles the death and its drops.
        const Entity enemy = sim.Enemy({2, 3, 1}, 0);
        sim.Stats(enemy).DeadWillBomb = c.poisoner;
        sim.Stats(enemy).deadAppearTreasure = c.treasure;
        sim.Step();

        const std::vector<Entity> coins = sim.All<BattleSim::CoinMark>();
        ASSERT_EQ(coins.size(), c.coin ? 1u : 0u);
        if (c.coin) {
            // The coin keeps the x and y of the death but gets a depth of 2, while the bomb below
            // stays at the enemy's own depth.
            EXPECT_EQ(sim.Pos(coins[0]), (engine::Vec3{2, 3, 2}));
            EXPECT_EQ(sim.world.get<Lifetime>(coins[0]).Value, 0.5f);
            const auto& sprite = sim.world.get<SpriteSheetAnimation_Data>(coins[0]);
            EXPECT_EQ(sprite.frameCount, 9);
            EXPECT_EQ(sprite.matIndex, 5);
            EXPECT_TRUE(sprite.isOneTime && sprite.readAll);
        }
        const std::vector<Entity> clouds = sim.All<PoisonTag>();
        ASSERT_EQ(clouds.size(), c.poison ? 1u : 0u);
        if (c.poison) {
            EXPECT_EQ(sim.world.get<Lifetime>(clouds[0]).Value, 3);
            const auto& sprite = sim.world.get<SpriteSheetAnimation_Data>(clouds[0]);
            EXPECT_EQ(sprite.layer, -100);
            // The cloud's animation repeats, so its end cannot remove the cloud; the lifetime of 3
            // s limits it instead.
            EXPECT_FALSE(sprite.isOneTime);
            EXPECT_EQ(sprite.scaleX, 0.75f);
        }
        const std::vector<Entity> bombs = sim.All<BattleSim::BombMark>();
        ASSERT_EQ(bombs.size(), c.bombDmg >= 0 ? 1u : 0u);
        if (c.bombDmg >= 0) {
            const auto& weapon = sim.world.get<WeaponComponent>(bombs[0]);
            EXPECT_EQ(weapon.dmg, c.bombDmg);
            EXPECT_EQ(weapon.self, bombs[0]);  // made and referenced in the same buffer
            EXPECT_EQ(weapon.weaponId, 999);
            EXPECT_EQ(weapon.range, 0);
            EXPECT_EQ(weapon.tempValue, 0.5f);
            EXPECT_EQ(sim.world.get<AniFinishComponent>(bombs[0]).kind, 1);
            EXPECT_EQ(sim.world.get<Lifetime>(bombs[0]).Value, 0.3f);
            EXPECT_EQ(sim.Pos(bombs[0]), (engine::Vec3{2, 3, 1}));
        }
        // The whole log is compared, so an extra call would fail too. The chest appears 0.2 above
        // the enemy, at y = 3.2, with depth 0.
        EXPECT_EQ(sim.spawner.log.calls, c.treasure ? std::vector<std::string>{"SpawnTreasure(2, 3.2, 0, 1)"}
                                                    : std::vector<std::string>{});
    }
}

TEST(EnemyHpSystemTest, EachBombKeepsTheDamageOfItsOwnDeath) {
    BattleSim sim;
    sim.heroManager.AbilityBomb = 1;
    sim.hero.weaponFinalDmg = 100;
    sim.Enemy({1, 0, 1}, 0);
    sim.Step();
    // The damage changes between the two deaths. If the value were kept in the shared template or
    // read late, both bombs would end up equal instead of 100 / 4 = 25 and 400 / 4 = 100.
    sim.hero.weaponFinalDmg = 400;
    sim.Enemy({2, 0, 1}, 0);
    sim.Step();
    std::vector<int> damage;
    for (const Entity bomb : sim.All<BattleSim::BombMark>())
        damage.push_back(sim.world.get<WeaponComponent>(bomb).dmg);
    // Sorted because the world's entity order is not part of what is tested.
    std::sort(damage.begin(), damage.end());
    EXPECT_EQ(damage, (std::vector<int>{25, 100}));
}

TEST(EnemyHpSystemTest, AMissingDropTemplateDropsNothingAndTheEnemyStillDies) {
    BattleSim sim;
    GlabolData::CurMapKind = 2;
    sim.heroManager.AbilityBomb = 1;
    const Entity enemy = sim.Enemy({0, 2, 1}, 0);
    // An empty handle stands for a missing template. The map kind and the ability above would
    // otherwise call for both a coin and a bomb, so the test shows that a missing one is skipped
    // without stopping the rest of the death.
    sim.Stats(enemy).coinEntity = {};
    sim.Stats(enemy).selfBombEntity = {};
    sim.Step();
    EXPECT_FALSE(sim.world.exists(enemy));
    EXPECT_TRUE(sim.All<BattleSim::CoinMark>().empty());
    EXPECT_TRUE(sim.All<BattleSim::BombMark>().empty());
    EXPECT_EQ(sim.All<AniTag>().size(), 1u);
}

TEST(EnemyHpSystemTest, TheDeathAnimationBrightensThenBecomesTheGem) {
    BattleSim sim;
    sim.Enemy({2, 3, 1}, 0);
    sim.Step();
    const Entity animation = sim.All<AniTag>().at(0);
    sim.Step(0.1f);
    // Starting from white, red rises by 15 per second: 1 + 15 * 0.1 = 2.5. Values above 1 are
    // kept, and alpha does not change.
    EXPECT_FLOAT_EQ(sim.world.get<SpriteSheetAnimation_Data>(animation).color.r, 2.5f);
    EXPECT_EQ(sim.world.get<SpriteSheetAnimation_Data>(animation).color.a, 1);
    EXPECT_TRUE(sim.All<ExpTag>().empty());

    // Moving the animation shows that the gem takes its current place and not the place of death.
    // The finish flag is set by hand to avoid playing all frames.
    sim.world.get<Position>(animation).Value = {5, 6, 0.01f};
    sim.world.get<SpriteSheetAnimation_Data>(animation).aniFinish = true;
    sim.Step();
    EXPECT_FALSE(sim.world.exists(animation));
    const std::vector<Entity> gems = sim.All<ExpTag>();
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(sim.Pos(gems[0]), (engine::Vec3{5, 6, 0.01f}));
}

// A fence goes when its health is 0 or the clear flag is set, even with 9999999 left, and stays
// with 1. The kill count remains 0 in all three cases.
TEST(EnemyHpSystemTest, DeadFencesGoWithoutCountingAsKills) {
    const struct {
        int hp;
        bool cleared, removed;
    } cases[] = {{0, false, true}, {1, false, false}, {9999999, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        BattleSim sim;
        // Built by hand with only two tags and its stats, so the removal has to work without a
        // position or a sprite.
        const Entity fence = sim.world.create();
        sim.world.add<FenceTag>(fence);
        sim.world.add<EnemyTag>(fence);
        EnemyComponent stats;
        stats.Hp = c.hp;
        stats.IsFence = true;
        stats.DeadBySystem = c.cleared;
        sim.world.add(fence, stats);
        sim.Step();
        EXPECT_EQ(sim.world.exists(fence), !c.removed);
        EXPECT_EQ(sim.game.enemyDeadNum, 0);
    }
}
