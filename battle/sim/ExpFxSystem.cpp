/*
 * Shrinks the short-lived flashes left by collected gems and destroys each when its width is used
 * up. The scale itself serves as the timer, so the starting size sets how long a flash lasts.
 */
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// A collection flash shrinks by one per second and goes at zero.
class ExpFx final : public engine::System {
public:
    ExpFx() : engine::System("ExpFxSystem") {}

    void onStart(engine::World& world) override {
        flashes_ = engine::Query<Scale>(world);
        flashes_.with<ExpFxTag>();
    }

    void update(engine::SystemContext& context) override {
        const float dt = context.deltaTime();
        flashes_.forEach([&](engine::Entity flash, std::uint32_t index, Scale& scale) {
            scale.Value.x -= dt;
            scale.Value.y -= dt;
            // Only x is tested: a flash that starts at 0.5 lasts about half a second, whatever its
            // y is.
            if (scale.Value.x <= 0) context.commands().destroy(index, flash);
        });
    }

private:
    engine::Query<Scale> flashes_;
};

}  // namespace

std::unique_ptr<engine::System> MakeExpFxSystem() {
    return std::make_unique<ExpFx>();
}

}  // namespace game
