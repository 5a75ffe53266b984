// Keeps the effects that ride with the hero on the hero, in front of it.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

constexpr float kFollowerDepth = 5;

struct Input {
    engine::Vec3 hero;
};

// Overwrites the whole position each update, with no easing or offset, so anything else that moves
// a follower is lost here. The hero's own z is dropped in favour of the fixed depth.
void Follow(const Input& in, engine::CommandWriter&, Entity, std::uint32_t, Position& position) {
    position.Value = {in.hero.x, in.hero.y, kFollowerDepth};
}

class FollowPlayerSystem final : public engine::System {
public:
    FollowPlayerSystem() : engine::System("FollowPlayerSystem") {}

    void onStart(engine::World& world) override {
        followers_ = world.query<Position>();
        // The tag is what makes an entity ride along; without it every entity with a Position
        // would be pulled onto the hero.
        followers_.with<FollowTag>();
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(followers_, Input{HeroPoint()}, &Follow);
    }

private:
    engine::Query<Position> followers_;
};

}  // namespace

std::unique_ptr<engine::System> MakeFollowPlayerSystem() {
    return std::make_unique<FollowPlayerSystem>();
}

}  // namespace game
