// Every weapon cancels the cancellable bullets near it.
#include <memory>
#include <vector>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/WeaponPositions.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Inclusive: a bullet at exactly this distance is cancelled.
constexpr float kCancelDistance = 0.2f;

class WeaponChecker final : public engine::System {
public:
    WeaponChecker() : engine::System("WeaponChecker") {}

    void onStart(engine::World& world) override {
        weapons_ = world.query<const Position>();
        // WeaponComponent and BulletTag only filter; the one value read from either query is the
        // Position.
        weapons_.with<WeaponComponent>();
        bullets_ = world.query<const Position>();
        bullets_.with<BulletTag>();
    }

    void update(engine::SystemContext& context) override {
        CaptureWeaponPositions(weapons_, weaponPositions_);
        if (weaponPositions_.empty()) return;
        const std::span<const Entity> bullets = bullets_.entities();
        // Runs parallel to the bullet list, with id indexing both. assign resets the flags left
        // from the previous update while reusing the storage.
        gone_.assign(bullets.size(), false);
        engine::CommandWriter& ecb = context.commands();
        const engine::World& world = context.world();
        // Each weapon is tested against each bullet still present, so 10 weapons and 200 bullets
        // cost up to 2000 distance checks.
        for (const engine::Vec3& weapon : weaponPositions_) {
            for (std::uint32_t id = 0; id < bullets.size(); ++id) {
                if (gone_[id]) continue;
                if (PlanarDistance(world.get<Position>(bullets[id]).Value, weapon) <= kCancelDistance) {
                    gone_[id] = true;  // near several weapons, destroyed once
                    // Recorded for playback after the step, so the bullet list keeps its size and
                    // order throughout the loops.
                    ecb.destroy(id, bullets[id]);
                }
            }
        }
    }

private:
    engine::Query<const Position> weapons_;
    engine::Query<const Position> bullets_;
    std::vector<bool> gone_;
    // Kept between updates for its storage; the contents are gathered afresh each time.
    std::vector<engine::Vec3> weaponPositions_;
};

}  // namespace

std::unique_ptr<engine::System> MakeWeaponChecker() {
    return std::make_unique<WeaponChecker>();
}

}  // namespace game
