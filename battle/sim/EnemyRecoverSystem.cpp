// Counts down the hit cooldown the damage passes set, to exactly 0.
#include <algorithm>
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

struct Input {
    float dt;
};

void Recover(const Input& in, engine::CommandWriter&, Entity, std::uint32_t, EnemyFxComponent& fx) {
    // The clamp matters because 0 is the resting value: with 0.01 left and a step of 0.016 the
    // result is 0, not -0.006. Entities already at 0 are not written.
    if (fx.recoverTime != 0) fx.recoverTime = std::max(0.0f, fx.recoverTime - in.dt);
}

class EnemyRecoverSystem final : public engine::System {
public:
    EnemyRecoverSystem() : engine::System("EnemyRecoverSystem") {}

    // No tag narrows this query, so every entity with an EnemyFxComponent has its cooldown counted
    // down, whatever else it is.
    void onStart(engine::World& world) override { targets_ = world.query<EnemyFxComponent>(); }

    void update(engine::SystemContext& context) override {
        context.parallelFor(targets_, Input{context.deltaTime()}, &Recover);
    }

private:
    engine::Query<EnemyFxComponent> targets_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEnemyRecoverSystem() {
    return std::make_unique<EnemyRecoverSystem>();
}

}  // namespace game
