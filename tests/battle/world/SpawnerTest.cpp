/*
 * Tests what the spawner builds: enemies, bosses, boss bullets, fences, gems and traps. A test
 * calls a maker, then reads the components of the new entities from the world and compares them
 * with the monster row, the spawner's template entities or fixed numbers. Makers also write to the
 * shared templates, so some checks look at those, and tests that need fresh ones reset the battle,
 * load the templates and convert them, in that order. Drops come from one random stream, which the
 * last test seeds to compare whole worlds by hash.
 */
#include "battle/world/Spawner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/sim/BattleMath.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/battle/world/BattleFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

// Adds a real Spawner to the battle fixture. The helpers turn a monster row into spawn data and
// collect entities by component.
class SpawnerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        spawner = &engine::SceneObject::create("Spawner").addComponent<Spawner>();
    }

    // The defaults describe a plain enemy: strength 1 and special type 4, which walks towards the
    // hero and turns to face it.
    EnemySpawn Monster(int row, Vec3 pos, float strength = 1, int specialType = 4) const {
        const MonsterAttributeRow* found = baseTable<static_monster_attribute>::Find(row);
        // Non-fatal because the function returns a value, which a fatal assertion does not allow.
        EXPECT_NE(found, nullptr) << "monster row " << row;
        return Spawner::MonsterSpawn(*found, pos, strength, specialType);
    }
    template <class T>
    std::vector<Entity> All() {
        // Gathers the entities first, so a test can read or destroy them after the query has
        // ended.
        std::vector<Entity> found;
        world().query<T>().forEach([&](Entity e, std::uint32_t, T&) { found.push_back(e); });
        return found;
    }

    Spawner* spawner = nullptr;
};

}  // namespace

TEST_F(SpawnerTest, EnemiesGetTheirWholeComponentSetFromTheirMonsterRow) {
    // The hero stands at x 0.5: x -2 is left of it, x 3 right.
    const struct {
        const char* what;
        int row;
        float strength;
        int specialType;
        float x;
        int pjOverride;  // -1: the row's PjId
        // Names the spawner field that holds the expected template, so the loop can read the
        // entity from it. Three fields stand for the enemy sizes.
        Entity Spawner::*prefab;
        float drawScale;
        // Bullet ids count from 1 and elements from 0, so bullet 2 is element 1.
        int shooterBullet;  // bullet element, -1 for none
        bool poisoner, charger;
        // A chaser left of the hero gets 1 and one on the right gets -1, while type 0 keeps 1 on
        // either side.
        int flip;
        bool treasure;
    } cases[] = {
        {"chaser left of the hero", 1, 1, 4, -2, -1, &Spawner::enemyEntityPrefab, 0.5f, -1, false, false, 1, false},
        {"chaser right of the hero", 1, 1, 4, 3, -1, &Spawner::enemyEntityPrefab, 0.5f, -1, false, false, -1, false},
        {"other movement faces one way", 1, 1, 0, 3, -1, &Spawner::enemyEntityPrefab, 0.5f, -1, false, false, 1, false},
        {"shooter at strength 2", 2, 2, 4, -2, -1, &Spawner::enemyEntityPrefab, 0.5f, 0, false, false, 1, false},
        {"shooter of bullet 2", 7, 1, 4, -2, -1, &Spawner::enemyEntityPrefab, 0.5f, 1, false, false, 1, false},
        {"poisoner", 3, 1, 4, -2, -1, &Spawner::enemyEntityPrefab, 0.5f, -1, true, false, 1, false},
        {"poisoner with a bullet only shoots", 3, 1, 4, -2, 1, &Spawner::enemyEntityPrefab, 0.5f, 0, false, false, 1,
         false},
        {"elite", 4, 1.5f, 4, -2, -1, &Spawner::enemyEntityPrefab2, 1.0f, -1, false, false, 1, true},
        {"mid size charging", 8, 1, 1, 3, -1, &Spawner::enemyEntityPrefab1, 0.75f, -1, false, true, -1, false},
        {"small size", 5, 1, 4, -2, -1, &Spawner::enemyEntityPrefab1, 0.4f, -1, false, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The z of -7 is there to be ignored: enemies stand at z 1.
        EnemySpawn spawn = Monster(c.row, {c.x, 2, -7}, c.strength, c.specialType);
        // Gives the poisoner a bullet. The bullet wins, so the enemy shoots and loses its poison.
        if (c.pjOverride >= 0) spawn.bulletID = c.pjOverride;
        const Entity enemy = spawner->SpawnEnemy(spawn);
        ASSERT_TRUE(world().exists(enemy));

        // The size's template (each has its own rest size), standing at z 1.
        EXPECT_EQ(world().get<EnemyFxComponent>(enemy).oriSize,
                  world().get<EnemyFxComponent>(spawner->*(c.prefab)).oriSize);
        EXPECT_EQ(world().get<Position>(enemy).Value, (Vec3{c.x, 2, 1}));
        EXPECT_TRUE(world().has<EnemyTag>(enemy));

        const EnemyComponent& stats = world().get<EnemyComponent>(enemy);
        // Health is scaled by strength and then cut to a whole number: 25 at strength 1.5 is 37.5,
        // stored as 37.
        EXPECT_EQ(stats.MaxHp, static_cast<int>(static_cast<float>(spawn.hp) * c.strength));
        EXPECT_EQ(stats.Hp, stats.MaxHp);
        // Contact damage is half the row's, times strength, and cut in the same way: 10 at 1.5
        // gives 7.
        EXPECT_EQ(stats.Damage, static_cast<int>(c.strength * 0.5f * static_cast<float>(spawn.dmg)));
        EXPECT_EQ(stats.DeadKeyBeginX, spawn.deadX);
        EXPECT_EQ(stats.DeadKeyBeginY, spawn.deadY);
        EXPECT_EQ(stats.DeadAniLen, spawn.deadLen);
        // The flag and the poison entity go together: an enemy without the flag gets a null
        // entity.
        EXPECT_EQ(stats.DeadWillBomb, c.poisoner);
        EXPECT_EQ(stats.poisonEntity, c.poisoner ? spawner->poisonEntity : Entity{});
        EXPECT_EQ(stats.bloodEntity, spawner->bloodEntity);
        EXPECT_EQ(stats.coinEntity, Entity{}) << "no coins on a chapter map";
        EXPECT_EQ(stats.selfBombEntity, Entity{}) << "no bomb without the ability";
        EXPECT_EQ(stats.deadAppearTreasure, c.treasure);
        EXPECT_FALSE(stats.IsFence);

        if (c.shooterBullet >= 0) {
            const FireTimeComponent& fire = world().get<FireTimeComponent>(enemy);
            EXPECT_EQ(fire.fireTime, 0);
            EXPECT_EQ(fire.fireCD, 3.0);
            // Bullets do four times the row's damage whatever the strength, as the shooter at
            // strength 2 shows.
            EXPECT_EQ(fire.dmg, 4 * spawn.dmg);
            EXPECT_EQ(world().get<Spawner_SpawnAndRemove>(enemy).Prefab,
                      spawner->bulletEntity[static_cast<std::size_t>(c.shooterBullet)]);
        } else {
            EXPECT_FALSE(world().has<FireTimeComponent>(enemy));
        }
        // An enemy has one of the two movement components, not both: a charger runs on
        // MoveDiagonalComponent, the others on MoveForward.
        EXPECT_EQ(world().has<MoveDiagonalComponent>(enemy), c.charger);
        EXPECT_EQ(world().has<MoveForward>(enemy), !c.charger);
        if (c.charger) {
            // Only chargers are checked for a lifetime, which takes them away after 15 seconds.
            EXPECT_EQ(world().get<Lifetime>(enemy).Value, 15);
            EXPECT_EQ(world().get<MoveDiagonalComponent>(enemy).speed, spawn.spd);
        } else {
            EXPECT_EQ(world().get<MoveForward>(enemy).speed, spawn.spd);
        }

        const SpriteSheetAnimation_Data& sprite = world().get<SpriteSheetAnimation_Data>(enemy);
        EXPECT_EQ(sprite.frameCount, spawn.normalLen);
        EXPECT_EQ(sprite.frameTimerCD, 24);
        EXPECT_EQ(sprite.UvGrid_X, 32);
        EXPECT_EQ(sprite.UvGrid_Y, 16);
        EXPECT_EQ(sprite.beginXIndex, spawn.normalX);
        EXPECT_EQ(sprite.beginYIndex, spawn.normalY);
        // The draw scale follows the enemy's size and is apart from oriSize, which comes from the
        // template. Two enemies of the same template can differ, as 0.75 and 0.4 do here.
        EXPECT_FLOAT_EQ(sprite.scaleX, c.drawScale);
        EXPECT_FLOAT_EQ(sprite.scaleY, c.drawScale);
        EXPECT_EQ(sprite.flip, c.flip);
        EXPECT_EQ(sprite.ignoreFacePlayer, c.charger);
        EXPECT_TRUE(sprite.firstKey);
        EXPECT_EQ(sprite.matIndex, 0);

        EXPECT_EQ(world().get<SpawnerText>(enemy).Prefab, spawner->textEntity);
        EXPECT_EQ(world().get<SpawnerText>(enemy).CritPrefab, spawner->critEntity);
        EXPECT_EQ(world().get<SpawnerDeadAni>(enemy).Prefab, spawner->deadAniEntity);
        // The drop is rolled at random, so any one of the gem templates is accepted.
        const Entity gem = world().get<SpawnerExp>(enemy).Prefab;
        EXPECT_NE(std::find(spawner->expEntitys.begin(), spawner->expEntitys.end(), gem), spawner->expEntitys.end());
    }
    // What the makers leave on the shared templates.
    const PoisonTag& poison = world().get<PoisonTag>(spawner->poisonEntity);
    EXPECT_EQ(poison.keepTime, 3);
    EXPECT_EQ(poison.dmg, 50);
    // The blood sheet is played as a whole: a grid of 6 by 3 gives the 18 frames.
    const SpriteSheetAnimation_Data& blood = world().get<SpriteSheetAnimation_Data>(spawner->bloodEntity);
    EXPECT_EQ(blood.frameCount, 18);
    EXPECT_EQ(blood.UvGrid_X, 6);
    EXPECT_EQ(blood.UvGrid_Y, 3);
    EXPECT_EQ(blood.matIndex, 4);
    EXPECT_TRUE(blood.readAll);
    EXPECT_FLOAT_EQ(blood.scaleX, 1.5f);
}

TEST_F(SpawnerTest, CoinsOnChallengeMapsAndBombsWithTheAbility) {
    // Set before the spawn data is made, because MonsterSpawn already picks the frames by this
    // value and SpawnEnemy then decides on coins by it.
    GlabolData::CurMapKind = GlabolData::kGoldChallengeMap;
    hero->AbilityBomb = 1;
    const Entity enemy = spawner->SpawnEnemy(Monster(1, {-2, 2, 0}));
    // The same row gives the same data again, kept here to compare the enemy's frames with.
    const EnemySpawn gold = Monster(1, {-2, 2, 0});
    EXPECT_EQ(world().get<EnemyComponent>(enemy).coinEntity, spawner->coinEntity);
    EXPECT_EQ(world().get<EnemyComponent>(enemy).selfBombEntity, spawner->bombEntity);
    EXPECT_EQ(world().get<SpriteSheetAnimation_Data>(enemy).beginXIndex, gold.normalX);
    EXPECT_EQ(gold.normalX, 16) << "challenge maps walk in the sheet's other half";
}

TEST_F(SpawnerTest, TheAimedShooterFiresOnceAtTheHeroOnArrival) {
    // Straight above the monster at y 1, so the direction to the hero is (0, 1) and the bullet's y
    // part must be 1.
    hero->pos = {0, 5, -1};
    const EnemySpawn spawn = Monster(9, {0, 1, 0});
    // Makes sure that row 9 still holds this monster; with another id the rest of the test would
    // say nothing about aiming.
    ASSERT_EQ(spawn.id, Spawner::kAimedShooterId);
    spawner->SpawnEnemy(spawn);
    // No frame has run yet, so the bullet was made within SpawnEnemy itself.
    const std::vector<Entity> bullets = All<BulletComponent>();
    ASSERT_EQ(bullets.size(), 1u);
    const BulletComponent& bullet = world().get<BulletComponent>(bullets[0]);
    EXPECT_EQ(bullet.spd, 60);
    // The plain row damage, not the fourfold value that shooters with an interval use.
    EXPECT_EQ(bullet.dmg, spawn.dmg);
    EXPECT_NEAR(bullet.rot.y, 1, 1e-6);
    // The bullet keeps the spawn point's z of 0, although the enemy itself is moved to z 1.
    EXPECT_EQ(world().get<Position>(bullets[0]).Value, spawn.pos);
    EXPECT_TRUE(world().has<BulletEnemyTag>(bullets[0]));
}

TEST_F(SpawnerTest, ADropTextWithoutFourNumbersMakesNoEnemy) {
    // A half-made enemy would never die; none is made at all.
    for (const char* drop : {"0.5|0.5", "", "0.5|x|0.5|1"}) {
        SCOPED_TRACE(drop);
        // A new capture for each text, so an error from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EnemySpawn spawn = Monster(1, {0, 0, 0});
        spawn.drop = drop;
        EXPECT_TRUE(spawner->SpawnEnemy(spawn).isNull());
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "drop text"));
    }
    EnemySpawn badBullet = Monster(1, {0, 0, 0});
    // Bullet id 9 is refused in the same way as a bad drop text: a null entity and nothing left in
    // the world.
    badBullet.bulletID = 9;
    EXPECT_TRUE(spawner->SpawnEnemy(badBullet).isNull());
    EXPECT_TRUE(All<EnemyComponent>().empty());
}

// The kinds are tried in order. A probability of 1 always passes and a negative one never does, so
// these rows have one possible result even though rolls are drawn: in the second row kind 0 fails
// and kind 1 is taken.
TEST_F(SpawnerTest, GetDropTakesTheFirstKindWhoseRollPasses) {
    const struct {
        std::array<float, 4> probabilities;
        int kind;
    } cases[] = {
        {{1, 0.5f, 0.5f, 1}, 0},     // a sure first kind
        {{-1, 1, 0, 0}, 1},          // no roll passes below 0
        {{-1, -1, 1, 0}, 2},
        {{-1, -1, -1, -1}, 3},       // the last kind whatever its roll
    };
    for (const auto& c : cases) {
        // Repeated because a single draw could hit the right kind by luck.
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(Spawner::getDrop(c.probabilities), c.kind);
    }
}

TEST_F(SpawnerTest, ABossIsAnEnemyForAimingButNotForTheEnemyPasses) {
    engine::LogCapture log;
    // The speed of 2.5 is expected back as 2, since the boss keeps it as a whole number.
    const Entity boss = spawner->SpawnBoss({1, 2, 0}, 500, 40, 2.5f, 999, 3);
    const BossComponent& stats = world().get<BossComponent>(boss);
    EXPECT_EQ(stats.maxHp, 500);
    EXPECT_EQ(stats.Hp, 500);
    EXPECT_EQ(stats.Damage, 40);
    EXPECT_EQ(stats.Spd, 2);
    EXPECT_EQ(stats.bossID, 3);
    EXPECT_FALSE(stats.isInvincible || stats.isShielding || stats.weakState);
    EXPECT_EQ(world().get<SpawnerText>(boss).Prefab, spawner->textEntity);
    // Bosses have no separate text for critical hits.
    EXPECT_TRUE(world().get<SpawnerText>(boss).CritPrefab.isNull());
    EXPECT_TRUE(log.contains("boss最大hp:500"));

    // The boss has EnemyTag but no EnemyComponent. Queries by tag find it as a target, while those
    // that need EnemyComponent, such as ClearAllEnemies, pass it over.
    auto aiming = world().query<Position>().with<EnemyTag>();
    EXPECT_EQ(aiming.size(), 1u);
    EXPECT_EQ(world().query<EnemyComponent>().size(), 0u);
}

// Each row calls one maker and lists everything it must set. Most makers are handed a damage of 9
// yet set 50, and the sixth alone uses the 9.
TEST_F(SpawnerTest, BossBulletsCarryTheirMakersValues) {
    const Vec3 at{1, 1, 0};
    const Vec3 dire{0, 1, 0};
    const struct {
        const char* maker;
        std::function<void(Spawner&)> make;
        int damage;
        float spd, range;
        // Makers 1 to 3 are given an index, and the offset is that index minus 1: 2 gives 1, 0
        // gives -1 and 1 gives 0. The second maker of boss 7 takes the offset itself.
        int offset;
        bool hasInit, rebound, tracking, petrify, touchDes, spins;
        float lifetime;  // the template's, or the one given
    } cases[] = {
        {"1", [&](Spawner& s) { s.InsBoss1Bullet(at, dire, 2, 9); }, 50, 0, 0.2f, 1, false, true, false, false, false,
         false, 6},
        {"2", [&](Spawner& s) { s.InsBoss2Bullet(at, dire, 0, 9); }, 50, 0, 0.2f, -1, false, false, false, false, false,
         false, 6},
        {"3", [&](Spawner& s) { s.InsBoss3Bullet(at, dire, 1, 9); }, 50, 0, 0.2f, 0, false, true, false, false, false,
         false, 6},
        {"4", [&](Spawner& s) { s.InsBoss4Bullet(at, 9); }, 50, 0, 0.5f, 0, false, false, false, false, false, false,
         0.3f},
        {"5", [&](Spawner& s) { s.InsBoss5Bullet(at, 9); }, 50, 0, 0.5f, 0, false, false, true, false, false, true, 6},
        {"6 takes its damage", [&](Spawner& s) { s.InsBoss6Bullet(at, 9); }, 9, 0, 0.5f, 0, false, false, false,
         false, false, false, 0.3f},
        {"7", [&](Spawner& s) { s.InsBoss7Bullet(at, dire, 9, 2.5f); }, 50, 1, 0.25f, 0, true, false, false, false,
         true, false, 2.5f},
        {"7 without a life keeps the template's", [&](Spawner& s) { s.InsBoss7Bullet(at, dire, 9, 0); }, 50, 1,
         0.25f, 0, true, false, false, false, true, false, 8},
        {"7-2", [&](Spawner& s) { s.InsBoss7Bullet2(at, -1, 9, 4); }, 50, 1, 0.25f, -1, false, false, false, true,
         true, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        // Starts each case from an empty battle with fresh templates, so exactly one bullet is
        // found and no value written by an earlier maker remains. Conversion comes last because it
        // gives the spawner the entities of the templates just loaded.
        battle().Reset();
        battle().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
        ASSERT_TRUE(spawner->ConvertTemplates());
        c.make(*spawner);
        const std::vector<Entity> made = All<BossBulletTag>();
        ASSERT_EQ(made.size(), 1u);
        const BossBulletTag& tag = world().get<BossBulletTag>(made[0]);
        EXPECT_EQ(tag.Damage, c.damage);
        EXPECT_EQ(tag.spd, c.spd);
        EXPECT_FLOAT_EQ(tag.Range, c.range);
        EXPECT_EQ(tag.offset, c.offset);
        EXPECT_EQ(tag.hasInit, c.hasInit);
        EXPECT_EQ(tag.rebound, c.rebound);
        EXPECT_EQ(tag.isTrackingBullet, c.tracking);
        EXPECT_EQ(tag.isPetrifactionBullet, c.petrify);
        EXPECT_EQ(tag.touchDes, c.touchDes);
        // Only the homing bullet spins. Having a Rotation is a separate matter, and every bullet
        // has one.
        EXPECT_EQ(world().has<RotComponent>(made[0]), c.spins);
        EXPECT_TRUE(world().has<Rotation>(made[0]));
        EXPECT_EQ(world().get<Position>(made[0]).Value, at);
        // A life of 0 means none was given, so boss 7's bullet keeps the 8 seconds of its
        // template, while 2.5 replaces them.
        EXPECT_FLOAT_EQ(world().get<Lifetime>(made[0]).Value, c.lifetime);
        EXPECT_EQ(world().has<PrefabTag>(made[0]), c.petrify) << "the petrifying bullet drags its trail";
    }
}

TEST_F(SpawnerTest, FencesAreNeverKilledAndNeverDrop) {
    spawner->SpawnFence({2, 3, 0});
    // Fences turn up in this query because they carry the same stats component as enemies, so
    // passes over enemies meet them too and have IsFence to tell them apart.
    const std::vector<Entity> fences = All<EnemyComponent>();
    ASSERT_EQ(fences.size(), 1u);
    const Entity fence = fences[0];
    const EnemyComponent& stats = world().get<EnemyComponent>(fence);
    EXPECT_EQ(stats.MaxHp, 9999999);
    EXPECT_EQ(stats.Hp, 9999999);
    EXPECT_EQ(stats.Damage, 3);
    EXPECT_TRUE(stats.IsFence);
    EXPECT_TRUE(stats.IgnoreRepel);
    EXPECT_TRUE(world().has<FenceTag>(fence));
    // Without these components there is no gem, no death animation and no walking.
    EXPECT_FALSE(world().has<SpawnerExp>(fence) || world().has<SpawnerDeadAni>(fence) ||
                 world().has<MoveForward>(fence));
    const SpriteSheetAnimation_Data& sprite = world().get<SpriteSheetAnimation_Data>(fence);
    EXPECT_EQ(sprite.beginXIndex, 30);
    EXPECT_EQ(sprite.beginYIndex, 6);
    // A single frame, so the fence's picture does not move.
    EXPECT_EQ(sprite.frameCount, 1);
    EXPECT_FLOAT_EQ(sprite.scaleX, 0.5f);
    EXPECT_TRUE(world().get<SpawnerText>(fence).CritPrefab.isNull());
}

TEST_F(SpawnerTest, FifteenGemsAroundTheHeroAtTheStart) {
    // Set before the step, because the start places its gems round wherever the hero is then.
    hero->pos = {1, -2, -1};
    runner.step();  // the spawner's start
    // Kinds count from 1 and the templates from 0, hence kind - 1 as the index.
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        const ExpTag& gem = world().get<ExpTag>(spawner->expEntitys[static_cast<std::size_t>(kind - 1)]);
        EXPECT_EQ(gem.ExpValue, Spawner::mappingExp(kind));
        EXPECT_EQ(gem.checkDist, 0.5f);
        EXPECT_EQ(gem.expFxEntity, spawner->expFxEntity);
        EXPECT_FALSE(gem.isAni);
    }
    EXPECT_EQ(Spawner::mappingExp(1), baseTable<static_item_director>::Find(1)->Stone1);
    // A kind past the last one is worth 0.
    EXPECT_EQ(Spawner::mappingExp(5), 0);

    const std::vector<Entity> gems = All<ExpTag>();
    ASSERT_EQ(gems.size(), 15u);
    for (const Entity gem : gems) {
        const Vec3 at = world().get<Position>(gem).Value;
        EXPECT_EQ(at.z, 3);
        // The gems lie in a ring from 1 to 2 away from the hero. Their places are random, so only
        // the bounds are checked, with a little room for rounding.
        const float r = PlanarDistance(at, hero->pos);
        EXPECT_GE(r, 1 - 1e-5f);
        EXPECT_LE(r, 2 + 1e-5f);
        // All of the starting gems are of the first kind.
        EXPECT_EQ(world().get<ExpTag>(gem).ExpValue, Spawner::mappingExp(1));
    }
}

TEST_F(SpawnerTest, ClearingMarksEveryEnemyAndFenceThenDisposesTheWorld) {
    const Entity enemy = spawner->SpawnEnemy(Monster(1, {0, 0, 0}));
    spawner->SpawnFence({1, 1, 0});
    const Entity boss = spawner->SpawnBoss({0, 1, 0}, 10, 1, 1, 10, 1);
    spawner->ClearAllEnemies();
    // The enemy and the fence are both in this list. The boss has no EnemyComponent, so there is
    // no mark to look for.
    for (const Entity marked : All<EnemyComponent>()) EXPECT_TRUE(world().get<EnemyComponent>(marked).DeadBySystem);
    EXPECT_TRUE(world().exists(enemy)) << "the death pass removes them";
    EXPECT_TRUE(world().exists(boss));

    // Unlike the marking above, this takes effect at once and takes the boss too. The old handle
    // must then read as gone.
    spawner->ClearAllEntities();
    EXPECT_EQ(world().entityCount(), 0u);
    EXPECT_FALSE(world().exists(enemy));
    EXPECT_EQ(battle().name(), "Default World");
}

TEST_F(SpawnerTest, ATrapDriftsWithItsLookAndLeavesItsAftermath) {
    engine::Prefabs::add("Traps/Trap2", [](engine::Transform* parent) -> engine::SceneObject& {
        return engine::SceneObject::create("Trap2", parent);
    });
    engine::Prefabs::add("Traps/Trap2_2", [](engine::Transform* parent) -> engine::SceneObject& {
        return engine::SceneObject::create("Trap2_2", parent);
    });
    engine::LogCapture log;
    spawner->SpawnTrap(2, {1, 4, 0});
    EXPECT_TRUE(log.contains("id:2"));
    const std::vector<Entity> traps = All<TrapTag>();
    ASSERT_EQ(traps.size(), 1u);
    const Entity trap = traps[0];
    EXPECT_EQ(world().get<PoisonTag>(trap).dmg, world().get<PoisonTag>(spawner->trapEntitys[1]).dmg)
        << "kind 2 is the second template";
    // The stored id counts from 0, so kind 2 is kept as 1.
    EXPECT_EQ(world().get<TrapTag>(trap).TrapID, 1);
    EXPECT_EQ(world().get<Lifetime>(trap).Value, 10);
    const engine::Ref<engine::SceneObject> look = world().get<PrefabTag>(trap).prefab;
    ASSERT_TRUE(look);
    EXPECT_EQ(look->name(), "Trap2(Clone)");

    // Just past the trap's 10 seconds. The reference turns false once its object is destroyed, and
    // the second look has to be in the scene by then.
    runner.advance(10.1f);
    EXPECT_FALSE(look) << "the look is replaced after the trap's time";
    EXPECT_NE(engine::SceneManager::find("Trap2_2(Clone)"), nullptr);

    // Removed by hand so that the next query finds the allocated trap alone.
    world().destroy(trap);
    spawner->SpawnAllocTrap(0, 7, {0, 0, 0});
    const std::vector<Entity> allocated = All<TrapTag>();
    ASSERT_EQ(allocated.size(), 1u);
    EXPECT_EQ(world().get<PoisonTag>(allocated[0]).dmg, world().get<PoisonTag>(spawner->trapEntitys[0]).dmg)
        << "the allocated index counts from 0";
    // Has to come before the next call, which logs such an error on purpose.
    EXPECT_FALSE(log.containsAt(engine::LogLevel::Error, "trap"));
    spawner->SpawnTrap(9, {0, 0, 0});
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "no trap template 9"));
}

// Builds ten enemies from a given seed and hashes the world. Equal seeds must give equal hashes,
// and a different seed a different one, which shows that the hash really takes in the random
// drops.
TEST_F(SpawnerTest, TheSameSeedMakesTheSameWorld) {
    // Each enemy's drop draws from the one random stream.
    runner.step();  // the spawner's start, before the fights
    const auto fight = [&](std::uint64_t seed) {
        battle().Reset();
        battle().LoadTemplates(GAME_SOURCE_DIR "/data/templates");
        spawner->ConvertTemplates();
        // Seeded after the templates are converted, so the stream starts at the same place for the
        // first enemy of each run.
        engine::Random::seed(seed);
        // The row order is fixed as well, since each enemy takes its draws from where the one
        // before it stopped.
        for (int row = 1; row <= 10; ++row) spawner->SpawnEnemy(Monster(row, {0.3f * row, -1, 0}));
        return battle().hash();
    };
    const std::uint64_t first = fight(11);
    EXPECT_EQ(fight(11), first);
    EXPECT_NE(fight(12), first);
}
