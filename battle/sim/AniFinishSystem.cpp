/*
 * Switches a weapon's hit range on when its sprite reaches a set frame, by copying the range
 * parked in tempValue into range. The query is made in onStart and walked in every update, so
 * onStart has to run first.
 */
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

constexpr int kRangeAtFrame = 1;  // AniFinishComponent kind: the range comes on at a frame
constexpr int kRangeFrame = 2;

class AniFinish final : public engine::System {
public:
    // Ordered after EnemyCheckerSystem, so a range switched on here is first seen by that system
    // in the next step.
    AniFinish() : engine::System("AniFinishSystem") { after("EnemyCheckerSystem"); }

    void onStart(engine::World& world) override {
        weapons_ =
            engine::Query<const AniFinishComponent, const SpriteSheetAnimation_Data, WeaponComponent>(world);
    }

    void update(engine::SystemContext&) override {
        weapons_.forEach([](engine::Entity, std::uint32_t, const AniFinishComponent& finish,
                            const SpriteSheetAnimation_Data& sprite, WeaponComponent& weapon) {
            // The copy repeats in each step the sprite stays on frame 2, so another value written
            // to range during that frame is replaced.
            if (sprite.currentFrame == kRangeFrame && finish.kind == kRangeAtFrame)
                weapon.range = weapon.tempValue;
        });
    }

private:
    engine::Query<const AniFinishComponent, const SpriteSheetAnimation_Data, WeaponComponent> weapons_;
};

}  // namespace

std::unique_ptr<engine::System> MakeAniFinishSystem() {
    return std::make_unique<AniFinish>();
}

}  // namespace game
