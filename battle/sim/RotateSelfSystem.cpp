/*
 * Spins weapons of the orbit and fly-to-point kinds by one shared angle per update. The query
 * takes in weapons of other kinds too, and the job passes over them, writing only the Rotation of
 * those it turns.
 */
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/Spin.h"
#include "battle/sim/WeaponStyleSystem.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

class RotateSelf final : public engine::System {
public:
    RotateSelf() : engine::System("RotateSelfSystem") {}

    void onStart(engine::World& world) override {
        weapons_ = engine::Query<const WeaponComponent, Rotation>(world);
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(weapons_, SpinInput{context.deltaTime() * kSpinSpeed},
                            [](const SpinInput& input, engine::CommandWriter&, engine::Entity, std::uint32_t,
                               const WeaponComponent& weapon, Rotation& rotation) {
                                // The kind is a value inside WeaponComponent, not a component of
                                // its own, so it is tested per weapon. A weapon whose kind changes
                                // therefore starts or stops turning at the next update, with no
                                // change to the query.
                                if (weapon.weaponKind != WeaponStyleSystem::kOrbit &&
                                    weapon.weaponKind != WeaponStyleSystem::kFlyToPoint)
                                    return;
                                rotation.Value = TurnedAboutZ(rotation.Value, input.radians);
                            });
    }

private:
    engine::Query<const WeaponComponent, Rotation> weapons_;
};

}  // namespace

std::unique_ptr<engine::System> MakeRotateSelfSystem() {
    return std::make_unique<RotateSelf>();
}

}  // namespace game
