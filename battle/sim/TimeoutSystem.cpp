// Ends every entity whose Lifetime has run out.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Carries the time step to CountDown, which has no access to the system.
struct Input {
    float dt;
};

// Subtracting before the test ends an entity in the very update its time runs out. With steps of
// 0.02, a Lifetime of 0.05 goes to 0.03, 0.01 and -0.01 and ends in the third; one of 0 ends in
// the first.
void CountDown(const Input& in, engine::CommandWriter& ecb, Entity entity, std::uint32_t id, Lifetime& life) {
    life.Value -= in.dt;
    if (life.Value <= 0) ecb.destroy(id, entity);
}

class TimeoutSystem final : public engine::System {
public:
    TimeoutSystem() : engine::System("TimeoutSystem") {}

    void onStart(engine::World& world) override { timed_ = world.query<Lifetime>(); }

    void update(engine::SystemContext& context) override {
        context.parallelFor(timed_, Input{context.deltaTime()}, &CountDown);
    }

private:
    engine::Query<Lifetime> timed_;
};

}  // namespace

std::unique_ptr<engine::System> MakeTimeoutSystem() {
    return std::make_unique<TimeoutSystem>();
}

}  // namespace game
