// Brightens each death animation and, at its last frame, leaves the gem.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Works on entities that carry AniTag, sprite data, a position and a SpawnerExp, adding the same
// amount to red, green and blue each frame. Once aniFinish is set, it queues the gem from the
// entity's own SpawnerExp template together with the entity's removal. The constructor asks to run
// after EnemyCheckerSystem.
constexpr float kBrightenPerSecond = 15;
constexpr float kGemDepth = 0.01f;

class DeadAniFinishSystem final : public engine::System {
public:
    DeadAniFinishSystem() : engine::System("DeadAniFinishSystem") { after("EnemyCheckerSystem"); }

    void onStart(engine::World& world) override {
        animations_ = world.query<SpriteSheetAnimation_Data, const Position, const SpawnerExp>();
        animations_.with<AniTag>();
    }

    void update(engine::SystemContext& context) override {
        engine::CommandWriter& ecb = context.commands();
        // Scaled by frame time: at 60 frames per second each channel gains 0.25 a frame.
        const float brighten = kBrightenPerSecond * context.deltaTime();
        animations_.forEach([&](Entity entity, std::uint32_t id, SpriteSheetAnimation_Data& sprite,
                                const Position& position, const SpawnerExp& exp) {
            sprite.color.r += brighten;
            sprite.color.g += brighten;
            sprite.color.b += brighten;
            if (!sprite.aniFinish) return;
            const Entity gem = ecb.instantiate(id, exp.Prefab);
            // The gem keeps the planar place of the death but gets its own drawing depth.
            ecb.add(id, gem, Position{{position.Value.x, position.Value.y, kGemDepth}});
            ecb.destroy(id, entity);
        });
    }

private:
    engine::Query<SpriteSheetAnimation_Data, const Position, const SpawnerExp> animations_;
};

}  // namespace

std::unique_ptr<engine::System> MakeDeadAniFinishSystem() {
    return std::make_unique<DeadAniFinishSystem>();
}

}  // namespace game
