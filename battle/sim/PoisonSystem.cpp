/*
 * Compares the hero's position with each poison area once per update and passes the area's dmg to
 * the hero when it is within reach. There is no timer or record of past hits here, so overlapping
 * areas each make their own HpChange call in the same update.
 */
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HitReach.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Poison clouds and traps hurt the hero standing on them; the hero's own
// short damage lock limits the rate.
class Poison final : public engine::System {
public:
    Poison() : engine::System("PoisonSystem") {}

    void onStart(engine::World& world) override {
        areas_ = engine::Query<const PoisonTag, const Position>(world);
    }

    void update(engine::SystemContext&) override {
        IBattleHeroManager* heroManager = IBattleHeroManager::Instance();
        // InvincibleSwitch is read once, before the loop, so a change to it during the loop does
        // not spare the hero the remaining areas.
        if (!heroManager || heroManager->InvincibleSwitch) return;
        const engine::Vec3 hero = heroManager->POS();
        areas_.forEach([&](engine::Entity, std::uint32_t, const PoisonTag& poison, const Position& position) {
            if (PlanarDistance(position.Value, hero) > HitReach::kPoison) return;
            if (IHeroBase* heroBase = heroManager->heroBase.get()) heroBase->HpChange(poison.dmg);
        });
    }

private:
    engine::Query<const PoisonTag, const Position> areas_;
};

}  // namespace

std::unique_ptr<engine::System> MakePoisonSystem() {
    return std::make_unique<Poison>();
}

}  // namespace game
