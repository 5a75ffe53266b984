// Removes the boss-arena fences that died or were cleared.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

struct NoInput {};

class FenceCheckSystem final : public engine::System {
public:
    // Running after the checker lets a fence cleared in this update be removed in the same update.
    FenceCheckSystem() : engine::System("FenceCheckSystem") { after("EnemyCheckerSystem"); }

    void onStart(engine::World& world) override {
        fences_ = world.query<EnemyComponent>();
        fences_.with<FenceTag>();
    }

    void update(engine::SystemContext& context) override {
        // The lambda captures nothing and touches only its own fence and the command writer, which
        // suits a parallel pass.
        context.parallelFor(fences_, NoInput{},
                            [](const NoInput&, engine::CommandWriter& ecb, Entity entity, std::uint32_t id,
                               EnemyComponent& fence) {
                                // Must come before the test below, so that a cleared fence with
                                // health left also counts as dead. Only an Hp of exactly 0 removes
                                // a fence.
                                if (fence.DeadBySystem) fence.Hp = 0;
                                if (fence.Hp == 0) ecb.destroy(id, entity);
                            });
    }

private:
    engine::Query<EnemyComponent> fences_;
};

}  // namespace

std::unique_ptr<engine::System> MakeFenceCheckSystem() {
    return std::make_unique<FenceCheckSystem>();
}

}  // namespace game
