#include "tests/battle/runner/FightPilot.h"

#include <algorithm>
#include <cmath>

#include "battle/sim/Components.h"
#include "engine/ecs/World.h"

namespace game::runner {
namespace {

constexpr float kNoDirection = 1e-6f;
// A threat's push grows as 1 / distance squared; this keeps it finite on contact.
constexpr float kContactDistance = 0.2f;
// How strongly the middle of the map pulls a hero that strayed beyond kHomeRadius.
constexpr float kHomePull = 0.5f;

engine::Vec2 Unit(engine::Vec2 v) {
    const float length = std::sqrt(v.sqrLength());
    return length < kNoDirection ? engine::Vec2{} : engine::Vec2{v.x / length, v.y / length};
}

}  // namespace

engine::Vec2 FightPilot::Steer(engine::World& world, engine::Vec3 hero) const {
    if (kind_ == PilotKind::Passive) return {};
    const engine::Vec2 at{hero.x, hero.y};

    engine::Vec2 away{};
    auto enemies = world.query<Position>();
    enemies.with<EnemyTag>().without<FenceTag>();
    enemies.forEach([&](engine::Entity, std::uint32_t, const Position& p) {
        const engine::Vec2 from{at.x - p.Value.x, at.y - p.Value.y};
        const float d = std::max(std::sqrt(from.sqrLength()), kContactDistance);
        if (d > kThreatRadius) return;
        away.x += from.x / (d * d * d);
        away.y += from.y / (d * d * d);
    });

    const float home = std::sqrt(at.sqrLength());
    if (home > kHomeRadius) {
        away.x -= at.x / home * kHomePull;
        away.y -= at.y / home * kHomePull;
    }
    if (away.sqrLength() > kNoDirection) return Unit(away);

    float best = kGemReach;
    engine::Vec2 gem{};
    bool found = false;
    auto gems = world.query<Position>();
    gems.with<ExpTag>();
    gems.forEach([&](engine::Entity, std::uint32_t, const Position& p) {
        const engine::Vec2 to{p.Value.x - at.x, p.Value.y - at.y};
        const float d = std::sqrt(to.sqrLength());
        if (d < best) {
            best = d;
            gem = to;
            found = true;
        }
    });
    return found ? Unit(gem) : engine::Vec2{};
}

}  // namespace game::runner
