// Step time of a late fight through the real battle systems: 400 enemies
// topped up as they die, 150 weapons circling the hero, shooters and their
// bullets, and the digits the hits make. Reports the mean and p99 step and the
// heap allocations per step once the populations are warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "core/state/GlabolData.h"
#include "engine/base/Random.h"
#include "engine/ecs/World.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/alloc/AllocationCounter.h"

namespace {

using game::Entity;

constexpr int kEnemies = 400;
constexpr int kWeapons = 150;
constexpr int kWarmSteps = 600;
constexpr float kFrame = 1.0f / 60;

// The hero manager the damage passes read: a standing hero that takes every hit.
class StandingHero final : public engine::Behaviour, public game::IBattleHeroManager {
public:
    void TotalManaChange() override {}
    // The origin in x and y, which is also the centre the weapons and enemies are placed around.
    engine::Vec3 POS() const override { return {0, 0, -1}; }
    int Dect() const override { return 1; }
    int CurHeroID() const override { return 1; }
    int Damage() const override { return 0; }
    void InsHero(int) override {}
    void DestroyHero() override {}
    // Hits on the hero change nothing, so the fight can't end while it is measured.
    void BeHit(int, bool) override {}
    void AddHp(int) override {}
    void ReviveHero() override {}
    void ChangeMainWeaponLv(int) override {}
    void MeatAdd(const engine::Ref<engine::SceneObject>&) override {}
    void PickupMagnet(const engine::Ref<engine::SceneObject>&, std::function<void()>) override {}
    void ChangePos(engine::Vec3) override {}
    void SyncPos(engine::Vec3) override {}
    void InsFx() override {}
    void InsAddHpFx() override {}
    void StopRenderManaUI() override {}
};

// Owns the battle and its populations. The constructor builds the templates, then the weapons and
// enemies that refer to them; step() moves the weapons, updates the world and refills empty enemy
// slots, so 400 enemies exist again after each step.
class LateFight {
public:
    explicit LateFight(int workers) : battle_(workers), world_(battle_.world()) {
        // A fixed seed, so what draws from engine::Random starts from the same state in each run.
        engine::Random::seed(11);
        game::GlabolData::CurMapKind = game::GlabolData::kGoldChallengeMap;
        StandingHero& hero = engine::SceneObject::create("HeroManager").addComponent<StandingHero>();
        hero.Crit = 20;
        hero.CritDmg = 1.5f;
        // Set before the first step, because the damage passes read the hero during Update.
        game::IBattleHeroManager::SetInstance(&hero);
        // The templates come before the first spawn(), which copies their entities into each
        // enemy's components.
        text_ = marked<game::TextTag>();
        crit_ = marked<game::CritTag>();
        deadAni_ = marked<game::AniTag>();
        coin_ = timed(0.5f);
        blood_ = timed(0.3f);
        bullet_ = timed(3);
        world_.add<game::BulletEnemyTag>(bullet_);
        gem_ = world_.createTemplate();
        world_.add(gem_, game::ExpTag{});
        // Damage runs from 30 to 69 and repeats after 40 weapons.
        for (int i = 0; i < kWeapons; ++i) weapons_.push_back(weapon(30 + i % 40));
        for (int i = 0; i < kEnemies; ++i) enemies_.push_back(spawn(i));
    }

    void step() {
        ++frame_;
        // Time comes from the frame count and not from a clock, so the weapons follow the same
        // path however long a step takes.
        const float t = static_cast<float>(frame_) * kFrame;
        for (std::size_t i = 0; i < weapons_.size(); ++i) {
            // The weapons turn at 2 radians per second, a full circle in about 3.14 s. The offset
            // of 0.0419 spreads 150 of them over about one full turn.
            const float a = 2 * t + 0.0419f * static_cast<float>(i);
            // Radii run from 0.5 to 3.47, and weapon 100 starts again at 0.5, so the blades cover
            // a disc and not a single ring.
            const float r = 0.5f + 0.03f * static_cast<float>(i % 100);
            world_.get<game::Position>(weapons_[i]).Value = {r * std::cos(a), r * std::sin(a), 0};
        }
        // Runs after the weapons have moved, so the systems work with this frame's positions.
        battle_.Update(kFrame);
        for (std::size_t i = 0; i < enemies_.size(); ++i) {
            // The frame number shifts the index, so a replacement usually appears elsewhere: slot
            // 5 refilled at frame 100 spawns as 105, at angle 1.65 and radius 3.3.
            if (!world_.exists(enemies_[i])) enemies_[i] = spawn(static_cast<int>(i) + frame_);
        }
    }

    std::size_t digits() { return world_.query<game::TextTag>().size(); }

private:
    template <class Tag>
    Entity marked() {
        const Entity t = world_.createTemplate();
        world_.add<Tag>(t);
        return t;
    }
    Entity timed(float seconds) {
        const Entity t = world_.createTemplate();
        world_.add(t, game::Lifetime{seconds});
        return t;
    }

    // The entity is created first because the component carries it in self, which is set before
    // the component is added.
    Entity weapon(int dmg) {
        game::WeaponComponent w;
        w.weaponId = 101;
        w.dmg = dmg;
        w.range = 0.3f;
        w.willPlayFx = true;
        const Entity e = world_.create();
        w.self = e;
        world_.add(e, game::Position{});
        world_.add(e, w);
        return e;
    }

    Entity spawn(int i) {
        // 400 indices at 0.0157 radians make about one full turn, while the radius below cycles
        // through 40 rings from 0.8 to 4.7.
        const float angle = 0.0157f * static_cast<float>(i);
        const float radius = 0.8f + static_cast<float>(i % 40) * 0.1f;
        const Entity e = world_.create();
        world_.add<game::EnemyTag>(e);
        world_.add(e, game::Position{{radius * std::cos(angle), radius * std::sin(angle), 1}});
        game::EnemyComponent stats;
        stats.MaxHp = stats.Hp = 300;
        stats.DeadAniLen = 8;
        stats.bloodEntity = blood_;
        stats.coinEntity = coin_;
        world_.add(e, stats);
        game::EnemyFxComponent fx;
        fx.fxSpd = 1;
        fx.oriSize = 1;
        world_.add(e, fx);
        world_.add(e, game::MoveForward{10, false});
        world_.add(e, game::SpawnerText{text_, crit_});
        world_.add(e, game::SpawnerExp{gem_});
        world_.add(e, game::SpawnerDeadAni{deadAni_});
        world_.add(e, game::SpriteSheetAnimation_Data{});
        // Makes 50 shooters among the first 400 enemies. Replacements use a shifted index, so the
        // number can drift from 50 later.
        if (i % 8 == 0) {
            world_.add(e, game::FireTimeComponent{0, 3, 9});
            world_.add(e, game::Spawner_SpawnAndRemove{bullet_});
        }
        return e;
    }

    // Has to stay above world_, which is bound to a reference obtained from it; members are
    // initialised in the order of declaration.
    game::BattleWorld battle_;
    engine::World& world_;
    Entity text_, crit_, deadAni_, coin_, blood_, bullet_, gem_;
    std::vector<Entity> weapons_;
    std::vector<Entity> enemies_;
    int frame_ = 0;
};

void lateFight(benchmark::State& state) {
    LateFight fight(static_cast<int>(state.range(0)));
    // 600 steps are ten simulated seconds, run before counting starts so that the first growth of
    // the lists is left out.
    for (int i = 0; i < kWarmSteps; ++i) fight.step();
    std::vector<double> millis;
    std::uint64_t allocated = 0;
    engine::testing::AllocationCounter::start();
    for (auto _ : state) {
        // The counter is read outside the clocked span, and millis grows after the second reading,
        // so neither the reading nor the list adds to the results. Refilling dead enemies is part
        // of step() and counts in both.
        const std::uint64_t before = engine::testing::AllocationCounter::count();
        const auto start = std::chrono::steady_clock::now();
        fight.step();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        allocated += engine::testing::AllocationCounter::count() - before;
        state.SetIterationTime(seconds.count());
        millis.push_back(seconds.count() * 1000.0);
    }
    engine::testing::AllocationCounter::stop();
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (const double ms : millis) total += ms;
    const auto steps = static_cast<double>(millis.size());
    state.counters["mean_ms"] = total / steps;
    // With 600 steps the index is 0.99 * 599, cut to 593: the seventh slowest step.
    state.counters["p99_ms"] = sorted[static_cast<std::size_t>(0.99 * (steps - 1))];
    state.counters["allocs_per_step"] = static_cast<double>(allocated) / steps;
    state.counters["digits"] = static_cast<double>(fight.digits());
}

}  // namespace

// Argument: worker count (1 = serial on the calling thread).
BENCHMARK(lateFight)->Arg(1)->Arg(4)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
