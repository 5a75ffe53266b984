/*
 * Turns the entities marked with RotComponent about z, all by the same angle in an update. The
 * marker only selects them, and the job writes nothing but each entity's own Rotation, so they can
 * be turned in parallel.
 */
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/Spin.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

class RotateAny final : public engine::System {
public:
    RotateAny() : engine::System("RotateAnySystem") {}

    void onStart(engine::World& world) override {
        spinning_ = engine::Query<Rotation>(world);
        spinning_.with<RotComponent>();
    }

    void update(engine::SystemContext& context) override {
        // The angle is computed once for the whole job: an update of 0.02 s turns by 25 x 0.02 =
        // 0.5 radians.
        context.parallelFor(
            spinning_, SpinInput{context.deltaTime() * kSpinSpeed},
            [](const SpinInput& input, engine::CommandWriter&, engine::Entity, std::uint32_t,
               Rotation& rotation) { rotation.Value = TurnedAboutZ(rotation.Value, input.radians); });
    }

private:
    engine::Query<Rotation> spinning_;
};

}  // namespace

std::unique_ptr<engine::System> MakeRotateAnySystem() {
    return std::make_unique<RotateAny>();
}

}  // namespace game
