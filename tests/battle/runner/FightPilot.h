#pragma once
// The rule-based finger of the fight runner. Each frame it reads the threats
// from the battle world (enemies and what they are about to do, enemy and
// boss bullets with their velocities, the boss and its rush telegraph, poison,
// the arena's fences) and tries a handful of stick directions: for each it
// walks the hero a second ahead along it, moves every threat along its own
// predicted path, and adds up the health it would likely lose. Room from the
// walls, distance from the boss (kept in sight) and the crowd, then gems and
// pickups on the way, weigh in beside it; the cheapest direction wins, held
// for a twentieth of a second. A passive pilot never touches the stick.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "tests/battle/runner/ThreatQueries.h"

namespace engine {
class World;
}

namespace game::runner {

enum class PilotKind : std::uint8_t { Kiting, Passive };

// What a player reads off a boss that rushes: the line it aims, then the
// charge along it.
struct RushTelegraph {
    bool aiming = false;
    float secondsToRush = 0;  // while aiming
    bool rushing = false;
    engine::Vec2 direction;  // of the running rush
    float speed = 0;         // units per second
    float edge = 0;          // the rush stops this far inside the arena
};

// What the pilot knows beyond the battle world's entities.
struct PilotView {
    engine::Vec3 hero;
    double time = 0;  // the battle world's elapsed seconds
    RushTelegraph rush;
};

class FightPilot {
public:
    // Gems and pickups are fetched from this far at most.
    static constexpr float kGemReach = 6;
    // Outside a boss arena, beyond this distance from the map's middle the pilot leans back.
    static constexpr float kHomeRadius = 5;
    // How far ahead each direction is tried, in steps.
    static constexpr float kLookAhead = 1.2f;
    static constexpr int kSteps = 8;
    static constexpr int kDirections = 16;
    // The hero's walking speed until the pilot has seen it walk.
    static constexpr float kGuessedSpeed = 2;

    explicit FightPilot(PilotKind kind);
    ~FightPilot();
    FightPilot(FightPilot&&) noexcept;
    FightPilot& operator=(FightPilot&&) noexcept;

    PilotKind kind() const { return kind_; }
    // The stick direction for this frame (unit length), or zero to let go.
    engine::Vec2 Steer(engine::World& world, const PilotView& view);

    struct Arena {
        engine::Vec2 low, high;
    };
    struct Threat {
        engine::Vec2 at[kSteps + 1];  // predicted place at each step (not for homing ones)
        engine::Vec2 now;
        engine::Vec2 velocity;
        float speed = 0;  // homing threats close in on the hero at this speed
        float reach = 0;
        float damage = 0;
        bool homing = false;
        bool bounces = false;  // off the arena's walls
        bool rushAim = false;  // an aiming rusher: charges at the hero once its aim ends
        bool isBoss = false;
        bool isEnemy = false;  // counts in the crowd
        bool near = false;     // can come within reach in the look-ahead
    };

private:
    void Observe(engine::World& world, const PilotView& view);
    void Predict(Threat& threat, float rushEdge) const;
    float Cost(engine::Vec2 direction, const PilotView& view) const;
    float PathDanger(const engine::Vec2* path, const PilotView& view) const;
    float PlaceCost(engine::Vec2 at, bool charging) const;
    float PrizeGain(const engine::Vec2* path) const;
    engine::Vec2 Confine(engine::Vec2 p) const;
    // Distance to the nearest side of the arena (there must be one).
    float Clearance(engine::Vec2 p) const;
    float Seconds(int step) const { return kLookAhead * static_cast<float>(step) / kSteps; }

    PilotKind kind_;
    std::unique_ptr<ThreatQueries> queries_;
    std::unordered_map<std::uint64_t, engine::Vec2> seen_;  // last frame's places, for velocities
    double seenAt_ = 0;
    double plannedAt_ = -1;
    std::optional<Arena> arena_;
    std::vector<Threat> threats_;
    struct Prize {
        engine::Vec2 at;
        float reach = 0;  // taken from this near
        float value = 0;
    };
    std::vector<Prize> prizes_;  // gems and pickups lying in reach
    engine::Vec2 last_;  // this pilot's previous push
    engine::Vec2 heroSeen_;
    float speed_ = kGuessedSpeed;
};

}  // namespace game::runner
