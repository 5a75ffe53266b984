// Rules of the whole step with the hit, death, digit, link and bullet systems:
// the paused step, writes made by behaviours inside a main-thread system,
// handles to entities that are gone, and serial against parallel runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "tests/battle/sim/BattleSim.h"

using namespace game;
using namespace game::testing;

namespace {

// A hero whose energy hook writes back into the world, as a boss or hero
// behaviour reached from a damage pass does.
class WritingHero : public RecordingHeroBase {
public:
    void AddEnergy() override {
        RecordingHeroBase::AddEnergy();
        if (onEnergy) onEnergy();
    }
    std::function<void()> onEnergy;
};

}  // namespace

TEST(BattleStepTest, ThePausedStepStillHitsButNothingMovesOrRunsOut) {
    BattleSim sim;
    const Entity enemy = sim.Enemy({1, 0, 1}, 1000);
    sim.world.add(enemy, MoveForward{20, false});
    sim.Weapon({1, 0, 0}, BattleSim::Blade(100));
    const Entity bullet = sim.world.create();
    sim.world.add<BulletEnemyTag>(bullet);
    sim.world.add(bullet, Position{{0.1f, 0, 0}});
    sim.world.add(bullet, BulletComponent{60, {1, 0, 0}, 9});
    const Entity timed = sim.world.create();
    sim.world.add(timed, Lifetime{0.5f});

    sim.Step(0);
    EXPECT_EQ(sim.Stats(enemy).Hp, 900);  // a cooldown of 0 lets the hit land
    EXPECT_EQ(sim.Digits(), "100");
    EXPECT_EQ(sim.hero.log.calls, std::vector<std::string>{"HpChange(3)"});  // bullets in range still hit
    EXPECT_FALSE(sim.world.exists(bullet));
    // The flash counts frames, not time: it steps even while paused.
    EXPECT_EQ(sim.world.get<SpriteSheetAnimation_Data>(enemy).color.r, 2);

    sim.Steps(30, 0);
    EXPECT_EQ(sim.Stats(enemy).Hp, 900);  // the cooldown is frozen too
    EXPECT_EQ(sim.Fx(enemy).recoverTime, 0.2f);
    EXPECT_EQ(sim.Pos(enemy), (engine::Vec3{1, 0, 1}));
    EXPECT_TRUE(sim.world.exists(timed));
    const Entity digit = sim.All<TextTag>().at(0);
    EXPECT_EQ(sim.world.get<SpriteSheetAnimation_Data>(digit).scaleX, 0);
    EXPECT_FALSE(sim.Fx(enemy).willFx);
}

TEST(BattleStepTest, BehavioursCalledFromAPassWriteInPlace) {
    BattleSim sim;
    WritingHero& hero = engine::SceneObject::create("Hero1").addComponent<WritingHero>();
    sim.heroManager.heroBase = &hero;
    const Entity enemy = sim.Enemy({1, 0, 1}, 1000);
    hero.onEnergy = [&] {
        // The pass holds the enemy by reference: neither write is lost.
        sim.world.get<EnemyComponent>(enemy).weakState = true;
        sim.world.get<EnemyFxComponent>(enemy).repelPower = 42;
    };
    WeaponComponent weapon = BattleSim::Blade(100);
    weapon.isMainWeapon = true;
    sim.Weapon({1, 0, 0}, weapon);
    sim.Step();
    EXPECT_TRUE(sim.Stats(enemy).weakState);
    EXPECT_EQ(sim.Fx(enemy).repelPower, 42);
    EXPECT_EQ(sim.Stats(enemy).Hp, 900);
    engine::destroy(hero.sceneObject());
}

TEST(BattleStepTest, HandlesToGoneEntitiesReadAndWriteNothing) {
    BattleSim sim;
    const Entity enemy = sim.Enemy({1, 0, 1}, 0);
    sim.Step();  // dies and is removed; its slot is taken by what its death made
    ASSERT_FALSE(sim.world.exists(enemy));
    EXPECT_EQ(sim.world.tryGet<EnemyComponent>(enemy), nullptr);
    EXPECT_EQ(sim.world.tryGet<Position>(enemy), nullptr);
    EXPECT_FALSE(sim.world.has<EnemyTag>(enemy));
    engine::LogCapture log;
    EXPECT_FALSE(sim.world.set(enemy, Position{{9, 9, 9}}));
    EXPECT_TRUE(log.contains("lacks it"));
    for (const Entity e : sim.All<AniTag>()) EXPECT_NE(sim.Pos(e), (engine::Vec3{9, 9, 9}));
}

namespace {

// 600 frames of a busy fight: rings of chasers, chargers and shooters, six
// weapons circling a walking hero, crits, bombs, coins and digits.
std::vector<std::uint64_t> Fight(int workers) {
    BattleSim sim(workers);
    GlabolData::CurMapKind = GlabolData::kGoldChallengeMap;
    GlabolData::MoreDmgPer = 0.1f;
    sim.heroManager.AbilityBomb = 1;
    sim.heroManager.AbilityCrit = 1;
    sim.heroManager.Crit = 30;
    sim.heroManager.CritDmg = 1.5f;
    sim.world.add(sim.bulletTemplate, Lifetime{2});
    sim.world.add(sim.bloodTemplate, Lifetime{0.3f});

    std::vector<Entity> weapons;
    for (int i = 0; i < 6; ++i) {
        WeaponComponent weapon = BattleSim::Blade(40 + 25 * i, 0.4f);
        weapon.weaponLv = i;
        weapon.willPlayFx = true;
        weapon.bloodAttack = i % 2 == 0;
        weapon.isMainWeapon = i == 0;
        weapons.push_back(sim.Weapon({}, weapon));
    }
    const auto spawnWave = [&](int wave) {
        for (int i = 0; i < 60; ++i) {
            const float angle = 0.1047f * static_cast<float>(i) + static_cast<float>(wave);
            const float radius = 3 + static_cast<float>(i % 5);
            const engine::Vec3 pos{radius * std::cos(angle), radius * std::sin(angle), 1};
            const Entity enemy = sim.Enemy(pos, 150 + 10 * i);
            if (i % 10 == 3) {
                sim.world.add(enemy, MoveDiagonalComponent{30, false, {}});
                sim.world.add(enemy, Lifetime{15});
            } else {
                sim.world.add(enemy, MoveForward{15 + static_cast<float>(i % 7), false});
            }
            if (i % 12 == 5) {
                sim.world.add(enemy, FireTimeComponent{0, 1.5, 9});
                sim.world.add(enemy, Spawner_SpawnAndRemove{sim.bulletTemplate});
            }
            sim.Stats(enemy).DeadWillBomb = i % 9 == 0;
        }
    };

    std::vector<std::uint64_t> hashes;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 60 == 0) spawnWave(frame / 60);
        const float t = static_cast<float>(frame) * kFrame;
        sim.heroManager.pos = {1.5f * std::cos(0.5f * t), 1.5f * std::sin(0.5f * t), -1};
        sim.heroManager.TankSwitch = frame % 200 > 150;
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            const float a = 3 * t + 1.047f * static_cast<float>(i);
            sim.world.get<Position>(weapons[i]).Value =
                sim.heroManager.pos + engine::Vec3{1.2f * std::cos(a), 1.2f * std::sin(a), 1};
        }
        sim.Step();
        hashes.push_back(sim.world.hash());
    }
    EXPECT_GT(sim.game.enemyDeadNum, 100);  // the fight really fought
    EXPECT_GT(sim.heroManager.log.count("BeHit"), 0);
    return hashes;
}

}  // namespace

TEST(BattleStepTest, SerialAndParallelFightsGiveTheSameWorldEveryFrame) {
    const std::vector<std::uint64_t> serial = Fight(1);
    const std::vector<std::uint64_t> parallel = Fight(4);
    ASSERT_EQ(serial.size(), parallel.size());
    for (std::size_t frame = 0; frame < serial.size(); ++frame) {
        ASSERT_EQ(serial[frame], parallel[frame]) << "frame " << frame;
    }
}
