// Shooter enemies fire at the hero once every fireCD seconds of world time.
#include <cmath>
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

constexpr float kBulletSpeed = 60;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFullTurn = 360;

// Read once per step and shared by the shooters, so they fire by the same clock and at the same
// hero position.
struct Input {
    double now;
    engine::Vec3 hero;
};

// The counter-clockwise angle from +y to dir: the bullet sprite's up axis
// points at the hero.
float AimDegrees(engine::Vec3 dir) {
    // With x before y, atan2 measures clockwise from +y, so the sign is turned round. A hero to
    // the right, (1, 0), gives 360 - 90 = 270; one to the left, (-1, 0), gives 90.
    const float g = std::atan2(dir.x, dir.y) * kDegreesPerRadian;
    return dir.x < 0 ? -g : kFullTurn - g;
}

void Fire(const Input& in, engine::CommandWriter& ecb, Entity, std::uint32_t id, FireTimeComponent& fire,
          const Spawner_SpawnAndRemove& gun, const Position& position) {
    // With fireCD 2 and a last shot at 10 s, the next comes in the first step at 12 s or later.
    if (!(fire.fireCD <= in.now - fire.fireTime)) return;
    const engine::Vec3 pos = position.Value;
    const Entity bullet = ecb.instantiate(id, gun.Prefab);
    ecb.add(id, bullet, Position{pos});
    // Height is dropped, so the aim is planar. A hero exactly on the shooter gives a zero
    // direction.
    const engine::Vec3 dir = SafeNormalize(engine::Vec3{in.hero.x - pos.x, in.hero.y - pos.y, 0});
    ecb.add(id, bullet, Rotation{Quaternion::aboutZ(AimDegrees(dir))});
    ecb.add(id, bullet, BulletComponent{kBulletSpeed, {dir.x, dir.y, 0}, fire.dmg});
    // The wait restarts from now, so a long step yields one shot and no burst to catch up.
    fire.fireTime = in.now;
}

class BulletInstSystem final : public engine::System {
public:
    BulletInstSystem() : engine::System("BulletInstSystem") {}

    void onStart(engine::World& world) override {
        shooters_ = world.query<FireTimeComponent, const Spawner_SpawnAndRemove, const Position>();
        // The tag narrows the query to enemies without being handed to Fire.
        shooters_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        // Fire may run on worker jobs, so it writes only its own shooter's timer and leaves the
        // spawning to the command writer. The hero's position is read here, before the jobs start.
        context.parallelFor(shooters_, Input{context.elapsedTime(), HeroPoint()}, &Fire);
    }

private:
    engine::Query<FireTimeComponent, const Spawner_SpawnAndRemove, const Position> shooters_;
};

}  // namespace

std::unique_ptr<engine::System> MakeBulletInstSystem() {
    return std::make_unique<BulletInstSystem>();
}

}  // namespace game
