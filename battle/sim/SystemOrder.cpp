/*
 * Holds the battle's step as a table and fills a system group from it. AddBattleSystems walks the
 * table from top to bottom and calls each slot's maker. A system that comes back is wrapped in a
 * MadeSystem, which forwards its calls; a null result is replaced by a PendingSystem that does
 * nothing. The group thus receives one entry per slot, in table order, whether or not the slot's
 * system exists.
 */
#include "battle/sim/SystemOrder.h"

#include <string>

#include "battle/sim/BattleSystems.h"
#include "engine/ecs/SystemGroup.h"

namespace game {

namespace {

// Stands in for a system that is not built yet.
class PendingSystem final : public engine::System {
public:
    // The name is copied into a string of the system's own, so the view passed in need not outlive
    // the constructor.
    explicit PendingSystem(std::string_view name) : engine::System(std::string(name)) {}
    void update(engine::SystemContext&) override {}
};

// Holds a system made by its maker, under the same name and orderings.
class MadeSystem final : public engine::System {
public:
    // The name is read in the base initialiser, which runs before the member takes over the
    // pointer. From then on the parameter is null, so the body has to go through system_.
    explicit MadeSystem(std::unique_ptr<engine::System> system)
        : engine::System(system->name()), system_(std::move(system)) {
        // The group sees only the wrapper, so the orderings declared by the inner system must be
        // repeated on it or they would be lost.
        for (const std::string& other : system_->runsAfter()) after(other);
        for (const std::string& other : system_->runsBefore()) before(other);
    }
    // The inner system builds its queries in its own onStart, so this call has to reach it before
    // the first update does.
    void onStart(engine::World& world) override { system_->onStart(world); }
    void update(engine::SystemContext& context) override { system_->update(context); }

private:
    // Sole owner of the wrapped system, which lives exactly as long as the wrapper.
    std::unique_ptr<engine::System> system_;
};

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its names are views of string literals, which last as long.
const std::array<SystemSlot, kBattleSystemCount>& BattleSystemOrder() {
    // The position of a row is its place in the step, so moving one changes which systems see this
    // frame's results and which see the last frame's. Adding or removing a row means changing
    // kBattleSystemCount too: too many rows do not compile, while too few leave trailing slots
    // with a null maker, which AddBattleSystems would call.
    static const std::array<SystemSlot, kBattleSystemCount> order{{
        SystemSlot{"HeroSystem", SystemThread::Main, {"", ""}, &MakeHeroSystem},
        SystemSlot{"FollowPlayerSystem", SystemThread::Parallel, {"", ""}, &MakeFollowPlayerSystem},
        SystemSlot{"FollowPointSystem", SystemThread::Main, {"", ""}, &MakeFollowPointSystem},
        SystemSlot{"BulletInstSystem", SystemThread::Parallel, {"", ""}, &MakeBulletInstSystem},
        SystemSlot{"BulletMovementSystem", SystemThread::Parallel, {"", ""}, &MakeBulletMovementSystem},
        SystemSlot{"EnemyMovementSystem", SystemThread::Parallel, {"", ""}, &MakeEnemyMovementSystem},
        SystemSlot{"DiagonalSystem", SystemThread::Parallel, {"", ""}, &MakeDiagonalSystem},
        SystemSlot{"TrapSystem", SystemThread::Parallel, {"", ""}, &MakeTrapSystem},
        SystemSlot{"WeaponStyleSystem", SystemThread::Main, {"", ""}, &MakeWeaponStyleSystem},
        SystemSlot{"TurnableSystem", SystemThread::Main, {"", ""}, &MakeTurnableSystem},
        SystemSlot{"RotateSelfSystem", SystemThread::Parallel, {"", ""}, &MakeRotateSelfSystem},
        SystemSlot{"RotateAnySystem", SystemThread::Parallel, {"", ""}, &MakeRotateAnySystem},
        SystemSlot{"EnemyCheckerSystem", SystemThread::Main, {"", ""}, &MakeEnemyCheckerSystem},
        SystemSlot{"BossCheckSystem", SystemThread::Main, {"", ""}, &MakeBossCheckSystem},
        SystemSlot{"EnemyHpSystem", SystemThread::Main, {"EnemyCheckerSystem", "WeaponStyleSystem"}, &MakeEnemyHpSystem},
        SystemSlot{"DeadAniFinishSystem", SystemThread::Main, {"EnemyCheckerSystem", ""}, &MakeDeadAniFinishSystem},
        SystemSlot{"FenceCheckSystem", SystemThread::Parallel, {"EnemyCheckerSystem", ""}, &MakeFenceCheckSystem},
        SystemSlot{"AniFinishSystem", SystemThread::Main, {"EnemyCheckerSystem", ""}, &MakeAniFinishSystem},
        SystemSlot{"EnemyBulletSystem", SystemThread::Main, {"", ""}, &MakeEnemyBulletSystem},
        SystemSlot{"WeaponChecker", SystemThread::Main, {"", ""}, &MakeWeaponChecker},
        SystemSlot{"BossBulletSystem", SystemThread::Main, {"", ""}, &MakeBossBulletSystem},
        SystemSlot{"ExpSystem", SystemThread::Main, {"", ""}, &MakeExpSystem},
        SystemSlot{"ExpFxSystem", SystemThread::Main, {"", ""}, &MakeExpFxSystem},
        SystemSlot{"ItemSystem", SystemThread::Main, {"", ""}, &MakeItemSystem},
        SystemSlot{"PoisonSystem", SystemThread::Main, {"", ""}, &MakePoisonSystem},
        SystemSlot{"EnemyRecoverSystem", SystemThread::Parallel, {"", ""}, &MakeEnemyRecoverSystem},
        SystemSlot{"EnemyFxSystem", SystemThread::Parallel, {"", ""}, &MakeEnemyFxSystem},
        SystemSlot{"FacePlayerSystem", SystemThread::Parallel, {"", ""}, &MakeFacePlayerSystem},
        SystemSlot{"TextSystem", SystemThread::Parallel, {"", ""}, &MakeTextSystem},
        SystemSlot{"CritSystem", SystemThread::Parallel, {"", ""}, &MakeCritSystem},
        SystemSlot{"EntityGameObjectSystem", SystemThread::Main, {"", ""}, &MakeEntityGameObjectSystem},
        SystemSlot{"PrefabSystem", SystemThread::Main, {"", ""}, &MakePrefabSystem},
        SystemSlot{"TimeoutSystem", SystemThread::Parallel, {"", ""}, &MakeTimeoutSystem},
        SystemSlot{"SpriteSheetAnimation_Animate", SystemThread::Parallel, {"", ""}, &MakeSpriteSheetAnimation_Animate},
        SystemSlot{"SpriteSheetRenderer", SystemThread::Main, {"SpriteSheetAnimation_Animate", ""}, &MakeSpriteSheetRenderer},
    }};
    return order;
}

void AddBattleSystems(engine::SystemGroup& group) {
    for (const SystemSlot& slot : BattleSystemOrder()) {
        // Makers run here, at registration; the systems' queries are made later, in onStart.
        std::unique_ptr<engine::System> system = slot.make();
        if (system) {
            // A made system is registered under the name it gives itself, a placeholder under the
            // name in its slot. The two must agree, since other systems refer to it by that name
            // in their orderings.
            group.add<MadeSystem>(std::move(system));
        } else {
            group.add<PendingSystem>(slot.name);
        }
    }
}

}  // namespace game
