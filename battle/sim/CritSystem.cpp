// Animates each crit mark: grow while rising, rise a little, hold, shrink fast.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Runs a four-step state machine over crit marks, with the step kept in part and a timer in
// recTime. The update passes Animate to parallelFor with only the frame time as input, so a mark's
// progress lives entirely in its own components. A mark is expected to start at scale 0, as
// insText creates it, and its removal goes through the command writer.
constexpr float kGrowSpeed = 1;
constexpr float kRiseSpeed = 0.6f;
constexpr float kFullScale = 0.5f;
constexpr float kRiseSeconds = 0.08f;
constexpr float kHoldUntil = 0.3f;  // recTime runs on from the rise
constexpr float kShrinkFactor = 5;
constexpr float kGrowDepth = -1;

struct Input {
    float dt;
};

void Animate(const Input& in, engine::CommandWriter& ecb, Entity entity, std::uint32_t id, CritTag& crit,
             Position& position, Scale& scale) {
    engine::Vec3& pos = position.Value;
    engine::Vec3& size = scale.Value;
    switch (crit.part) {
        case 0:
            if (size.x < kFullScale) {
                // From scale 0, full size takes 0.5 / 1 = 0.5 seconds, and the mark rises about
                // 0.3 in that time.
                size.x += in.dt * kGrowSpeed;
                size.y += in.dt * kGrowSpeed;
                pos.z = kGrowDepth;
                pos.y += in.dt * kRiseSpeed;
            } else {
                crit.part = 1;
                // Steps 1 and 2 share this timer, so the hold lasts 0.3 - 0.08 = 0.22 seconds.
                crit.recTime = 0;
            }
            break;
        case 1:
            pos.y += in.dt * kRiseSpeed;
            crit.recTime += in.dt;
            if (crit.recTime >= kRiseSeconds) crit.part = 2;
            break;
        case 2:
            crit.recTime += in.dt;
            if (crit.recTime >= kHoldUntil) crit.part = 3;
            break;
        case 3:
            if (size.x > 0) {
                // At 5 per second a size of 0.5 is gone in about 0.1 seconds; the update after
                // that destroys the mark.
                size.x -= in.dt * kGrowSpeed * kShrinkFactor;
                size.y -= in.dt * kGrowSpeed * kShrinkFactor;
            } else {
                ecb.destroy(id, entity);
            }
            break;
        default:
            break;
    }
}

class CritSystem final : public engine::System {
public:
    CritSystem() : engine::System("CritSystem") {}

    void onStart(engine::World& world) override { marks_ = world.query<CritTag, Position, Scale>(); }

    void update(engine::SystemContext& context) override {
        context.parallelFor(marks_, Input{context.deltaTime()}, &Animate);
    }

private:
    engine::Query<CritTag, Position, Scale> marks_;
};

}  // namespace

std::unique_ptr<engine::System> MakeCritSystem() {
    return std::make_unique<CritSystem>();
}

}  // namespace game
