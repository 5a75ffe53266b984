// Chasers walk toward the hero, at half speed while a slowing weapon touches
// them; a hit replaces the walk with a short knock-back.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

constexpr float kWalkFactor = 0.05f;
constexpr float kRepelFactor = 0.2f;
constexpr float kRepelSeconds = 0.2f;
constexpr float kSlowFactor = 0.5f;
constexpr float kEnemyDepth = 1;

struct Input {
    float dt;
    engine::Vec3 hero;
};

void Move(const Input& in, engine::CommandWriter&, Entity, std::uint32_t, const MoveForward& move,
          EnemyFxComponent& fx, Position& position) {
    const bool slowed = fx.isSlowdowning;
    fx.isSlowdowning = false;
    engine::Vec3& pos = position.Value;
    if (fx.isRepeling) {
        fx.repelTime += in.dt;
        if (fx.repelTime >= kRepelSeconds) {
            // The frame that ends the knock-back has no movement.
            fx.repelTime = 0;
            fx.isRepeling = false;
            return;
        }
        const float power = fx.repelPower == 0 ? 1 : fx.repelPower;
        pos.x += fx.repelDire.x * in.dt * power * kRepelFactor;
        pos.y += fx.repelDire.y * in.dt * power * kRepelFactor;
        pos.z = kEnemyDepth;
        return;
    }
    // The depth gap counts in the length, so the step shrinks near the hero.
    const engine::Vec3 toward = SafeNormalize(in.hero - pos);
    const float speed = slowed ? move.speed * kSlowFactor : move.speed;
    pos.x += toward.x * speed * in.dt * kWalkFactor;
    pos.y += toward.y * speed * in.dt * kWalkFactor;
    pos.z = kEnemyDepth;
}

class EnemyMovementSystem final : public engine::System {
public:
    EnemyMovementSystem() : engine::System("EnemyMovementSystem") {}

    void onStart(engine::World& world) override {
        chasers_ = world.query<const MoveForward, EnemyFxComponent, Position>();
        chasers_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(chasers_, Input{context.deltaTime(), HeroPoint()}, &Move);
    }

private:
    engine::Query<const MoveForward, EnemyFxComponent, Position> chasers_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEnemyMovementSystem() {
    return std::make_unique<EnemyMovementSystem>();
}

}  // namespace game
