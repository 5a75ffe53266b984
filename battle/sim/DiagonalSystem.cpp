// Chargers run along the line to the hero fixed on their first frame.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Moves enemies that have a MoveDiagonalComponent in a straight line. The update reads the hero's
// point once and hands it with the frame time to Charge, which runs through parallelFor and uses
// the hero only until initDire is set; later hero moves change nothing.
constexpr float kWalkFactor = 0.05f;
constexpr float kEnemyDepth = 1;

struct Input {
    float dt;
    engine::Vec3 hero;
};

void Charge(const Input& in, engine::CommandWriter&, Entity, std::uint32_t, MoveDiagonalComponent& move,
            Position& position) {
    engine::Vec3& pos = position.Value;
    // Clearing initDire again would make the enemy take new aim on its next update.
    if (!move.initDire) {
        move.initDire = true;
        move.dire = SafeNormalize(engine::Vec3{in.hero.x - pos.x, in.hero.y - pos.y, 0});
    }
    // The factor scales speed down: a speed of 20 covers 20 x 0.05 = 1 unit per second.
    pos.x += move.dire.x * move.speed * in.dt * kWalkFactor;
    pos.y += move.dire.y * move.speed * in.dt * kWalkFactor;
    pos.z = kEnemyDepth;
}

class DiagonalSystem final : public engine::System {
public:
    DiagonalSystem() : engine::System("DiagonalSystem") {}

    void onStart(engine::World& world) override {
        chargers_ = world.query<MoveDiagonalComponent, Position>();
        chargers_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(chargers_, Input{context.deltaTime(), HeroPoint()}, &Charge);
    }

private:
    engine::Query<MoveDiagonalComponent, Position> chargers_;
};

}  // namespace

std::unique_ptr<engine::System> MakeDiagonalSystem() {
    return std::make_unique<DiagonalSystem>();
}

}  // namespace game
