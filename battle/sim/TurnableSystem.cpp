/*
 * Runs each orbiting ball through a repeating cycle that scales its visual up and down and
 * switches its weapon range on and off. The state and its clock live in TurnableComponent, so the
 * balls cycle independently of each other. Growing and shrinking end by the visual's scale,
 * hitting and resting by the clock. Where the ball is placed is not decided here.
 */
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "core/audio/SoundManager.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// The orbiting balls' cycle: appear (with a sound), grow, hit, shrink, rest.
enum TurnState { kStart = 0, kGrow = 1, kHit = 2, kShrink = 3, kRest = 4 };
constexpr int kCycleSound = 39;
constexpr float kHitRange = 0.5f;
// With growth from 0 to 1 and back at one unit per second, a full cycle lasts about 1 + 5 + 1 + 3
// = 10 seconds.
constexpr float kHitSeconds = 5;
constexpr float kRestSeconds = 3;

class Turnable final : public engine::System {
public:
    Turnable() : engine::System("TurnableSystem") {}

    void onStart(engine::World& world) override {
        balls_ = engine::Query<EntityGameObjectComponent, TurnableComponent, WeaponComponent>(world);
    }

    void update(engine::SystemContext& context) override {
        const float dt = context.deltaTime();
        balls_.forEach([&](engine::Entity, std::uint32_t, EntityGameObjectComponent& link,
                           TurnableComponent& turn, WeaponComponent& weapon) {
            // The cycle is the visual's growing and shrinking: without one the ball stays as it is.
            engine::SceneObject* visual = link.gameobject.get();
            // Leaving before the clock advances pauses the cycle, so a ball resumes where it was
            // once it has a visual.
            if (!visual) return;
            engine::Transform& transform = visual->transform();
            turn.stateTime += dt;
            // Restarts the clock with the state, so that the timed states measure from their own
            // beginning.
            const auto enter = [&](int state) {
                turn.state = state;
                turn.stateTime = 0;
            };
            switch (turn.state) {
                case kStart:
                    // The start lasts a single update, so the sound is requested once per cycle.
                    // The clock needs no reset here, because growing ends by scale and enter(kHit)
                    // resets it.
                    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCycleSound);
                    turn.state = kGrow;
                    break;
                case kGrow:
                    transform.setLocalScale(transform.localScale() + engine::Vec3::one() * dt);
                    // All three axes change alike, and x alone is tested.
                    if (transform.localScale().x >= 1) {
                        enter(kHit);
                        // The range opens at full size and goes back to 0 when shrinking starts,
                        // so a ball that is growing again has none.
                        weapon.range = kHitRange;
                    }
                    break;
                case kHit:
                    if (turn.stateTime >= kHitSeconds) {
                        enter(kShrink);
                        weapon.range = 0;
                    }
                    break;
                case kShrink:
                    transform.setLocalScale(transform.localScale() - engine::Vec3::one() * dt);
                    if (transform.localScale().x <= 0) enter(kRest);
                    break;
                case kRest:
                    if (turn.stateTime >= kRestSeconds) enter(kStart);
                    break;
                default:
                    break;
            }
        });
    }

private:
    engine::Query<EntityGameObjectComponent, TurnableComponent, WeaponComponent> balls_;
};

}  // namespace

std::unique_ptr<engine::System> MakeTurnableSystem() {
    return std::make_unique<Turnable>();
}

}  // namespace game
