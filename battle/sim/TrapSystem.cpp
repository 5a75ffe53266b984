/*
 * Moves traps straight up or down at a constant speed, with the direction chosen by TrapID. The
 * distance is worked out once per update and handed to a parallel pass that changes each trap's
 * own Position and nothing else.
 */
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// TrapID 1 moves down and 2 to 4 move up; a trap with another ID stays where it is.
constexpr int kFallingTrap = 1;
constexpr int kFirstRisingTrap = 2;
constexpr int kLastRisingTrap = 4;
constexpr float kTrapSpeed = 2;

struct TrapInput {
    // Speed times the time step: 2 units per second over 0.02 seconds is 0.04.
    float step = 0;  // units this update
};

class Trap final : public engine::System {
public:
    Trap() : engine::System("TrapSystem") {}

    void onStart(engine::World& world) override { traps_ = engine::Query<const TrapTag, Position>(world); }

    void update(engine::SystemContext& context) override {
        // The lambda captures nothing; what it needs arrives through TrapInput.
        context.parallelFor(
            traps_, TrapInput{kTrapSpeed * context.deltaTime()},
            [](const TrapInput& input, engine::CommandWriter&, engine::Entity, std::uint32_t,
               const TrapTag& trap, Position& position) {
                if (trap.TrapID == kFallingTrap) {
                    position.Value.y -= input.step;
                } else if (trap.TrapID >= kFirstRisingTrap && trap.TrapID <= kLastRisingTrap) {
                    position.Value.y += input.step;
                }
            });
    }

private:
    engine::Query<const TrapTag, Position> traps_;
};

}  // namespace

std::unique_ptr<engine::System> MakeTrapSystem() {
    return std::make_unique<Trap>();
}

}  // namespace game
