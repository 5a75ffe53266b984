#pragma once
// The rule-based finger of the fight runner: each frame it looks at the
// battle world and picks where to push the stick. It steps away from the
// enemies close enough to touch the hero soon (the nearer, the harder), and
// when nothing threatens it walks to the nearest gem, keeping near the middle
// of the map. A passive pilot never touches the stick.

#include <cstdint>

#include "engine/base/Math.h"

namespace engine {
class World;
}

namespace game::runner {

enum class PilotKind : std::uint8_t { Kiting, Passive };

class FightPilot {
public:
    // Enemies nearer than this push the hero away.
    static constexpr float kThreatRadius = 2.2f;
    // Gems are fetched from this far at most.
    static constexpr float kGemReach = 6;
    // Beyond this distance from the map's middle the pilot pulls back.
    static constexpr float kHomeRadius = 5;

    explicit FightPilot(PilotKind kind) : kind_(kind) {}

    PilotKind kind() const { return kind_; }
    // The stick direction for this frame (unit length), or zero to let go.
    engine::Vec2 Steer(engine::World& world, engine::Vec3 hero) const;

private:
    PilotKind kind_;
};

}  // namespace game::runner
