// Enemies as the spawner builds them, from the shipped templates, going
// through the hit, death, digit and bullet systems.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/world/Spawner.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/world/BattleFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

// Joins a real Spawner with a recording game manager and hero base, so kills and hero damage can
// be read back while the battle systems run for real.
class SpawnedFightTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        spawner = &engine::SceneObject::create("Spawner").addComponent<Spawner>();
        game = &InstallFake<RecordingGameManager>("GameManager");
        heroBase = &engine::SceneObject::create("Hero").addComponent<RecordingHeroBase>();
        // Linked by hand so that damage to the hero ends up in this recorder's log.
        hero->heroBase = heroBase;
    }

    Entity Spawn(int row, Vec3 pos) {
        const MonsterAttributeRow* found = baseTable<static_monster_attribute>::Find(row);
        // A fatal assertion returns without a value, which a function that returns an Entity does
        // not allow, so this one is non-fatal.
        EXPECT_NE(found, nullptr);
        return spawner->SpawnEnemy(Spawner::MonsterSpawn(*found, pos, 1, 4));
    }
    template <class T>
    std::vector<Entity> All() {
        std::vector<Entity> found;
        world().query<T>().forEach([&](Entity e, std::uint32_t, T&) { found.push_back(e); });
        return found;
    }

    Spawner* spawner = nullptr;
    RecordingGameManager* game = nullptr;
    RecordingHeroBase* heroBase = nullptr;
};

}  // namespace

TEST_F(SpawnedFightTest, ASpawnedEnemyIsHitFlashesDiesAndLeavesItsGem) {
    const Entity enemy = Spawn(1, {3, 2, 1});
    ASSERT_TRUE(world().exists(enemy));
    const int maxHp = world().get<EnemyComponent>(enemy).MaxHp;
    // Read now, because the enemy's components are gone once it has died.
    const Entity gem = world().get<SpawnerExp>(enemy).Prefab;
    WeaponComponent blade;
    blade.weaponId = 101;
    // Just over half the health, so the first hit leaves the enemy alive and the second kills it:
    // with 100 health a hit takes 51 and leaves 49.
    blade.dmg = maxHp / 2 + 1;
    blade.range = 0.5f;
    const Entity weapon = world().create();
    // The component holds its own entity, so the entity has to exist before the component is
    // filled in and added.
    blade.self = weapon;
    world().add(weapon, Position{});
    world().add(weapon, blade);

    const auto strike = [&] {
        // Puts the weapon back on the enemy before each frame, since the enemy may have moved, and
        // leaves it alone once there is no enemy to read a position from.
        if (world().exists(enemy)) world().get<Position>(weapon).Value = world().get<Position>(enemy).Value;
        battle().Update(1.0f / 60);
    };
    strike();
    EXPECT_EQ(world().get<EnemyComponent>(enemy).Hp, maxHp - blade.dmg);
    EXPECT_TRUE(world().get<EnemyFxComponent>(enemy).willFx);
    EXPECT_FALSE(All<TextTag>().empty());
    // At most half a second of frames, so an enemy that never dies fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 30 && world().exists(enemy); ++frame) strike();
    ASSERT_FALSE(world().exists(enemy));
    EXPECT_EQ(game->enemyDeadNum, 1);

    // The gem passes from the dead enemy to its death animation, which is now the only entity
    // found with SpawnerExp.
    const std::vector<Entity> animations = All<SpawnerExp>();
    ASSERT_EQ(animations.size(), 1u);
    const Entity animation = animations[0];
    EXPECT_TRUE(world().has<AniTag>(animation));
    // Marks the animation as finished by hand instead of playing its frames. The next update then
    // swaps it for the gem.
    world().get<SpriteSheetAnimation_Data>(animation).aniFinish = true;
    battle().Update(1.0f / 60);
    EXPECT_FALSE(world().exists(animation));
    // The template gem has an ExpTag as well but is not counted here, so one result means one gem
    // was dropped.
    const std::vector<Entity> gems = All<ExpTag>();
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(world().get<ExpTag>(gems[0]).ExpValue, world().get<ExpTag>(gem).ExpValue);
}

TEST_F(SpawnedFightTest, AShooterStandingByTheHeroShootsItOnceItsIntervalHasPassed) {
    const Entity shooter = Spawn(2, {0.5f, -0.9f, 1});
    ASSERT_TRUE(world().has<FireTimeComponent>(shooter));
    const int dmg = world().get<FireTimeComponent>(shooter).dmg;
    // Keeps the shooter in place, 0.1 from the hero, so its bullet has almost no way to go.
    world().get<MoveForward>(shooter).speed = 0;
    // The interval of 3 seconds takes 180 frames, and 200 leaves some room. The loop stops at the
    // first hit, so the log holds just that one.
    for (int frame = 0; frame < 200 && heroBase->log.calls.empty(); ++frame) battle().Update(1.0f / 60);
    // A third of the bullet's damage reaches the hero, cut to a whole number: 40 would give 13.
    EXPECT_EQ(heroBase->log.calls,
              std::vector<std::string>{"HpChange(" + std::to_string(static_cast<int>(dmg / 3.0f)) + ")"});
    EXPECT_GE(battle().elapsedTime(), 3.0);
}
