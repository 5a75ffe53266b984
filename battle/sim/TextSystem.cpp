// Animates each damage digit: grow while rising, rise, then shrink and fade in
// place; the digit goes when its scale reaches 0.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Scale gained per second: growing from 0 to kFullScale takes 0.15 seconds, and shrinking at a
// third of the speed takes 0.45.
constexpr float kGrowSpeed = 1;
constexpr float kRiseSpeed = 0.6f;
constexpr float kFullScale = 0.15f;
constexpr float kRiseSeconds = 0.4f;
constexpr float kShrinkDivisor = 3;
// Multiplied by kRiseSpeed this gives a change of -3 alpha per second, so a digit starting at 1
// has faded after a third of a second, before it has shrunk away.
constexpr float kFadeFactor = -5;
constexpr float kRiseDepth = -5;

// Animate is a free function without access to the system, so the time step travels in here.
struct Input {
    float dt;
};

void Animate(const Input& in, engine::CommandWriter& ecb, Entity entity, std::uint32_t id, TextTag& text,
             Position& position, SpriteSheetAnimation_Data& sprite) {
    engine::Vec3& pos = position.Value;
    // text.part moves only forward, 0 to 1 to 2. The update that changes it does nothing else; the
    // next part's motion begins one update later.
    switch (text.part) {
        case 0:
            // scaleX alone decides the phase; scaleY just changes by the same amount.
            if (sprite.scaleX >= kFullScale) {
                text.part = 1;
                break;
            }
            sprite.scaleX += in.dt * kGrowSpeed;
            sprite.scaleY += in.dt * kGrowSpeed;
            pos.z = kRiseDepth;
            pos.y += in.dt * kRiseSpeed;
            break;
        case 1:
            // recTime counts in this part only. In 0.4 seconds the digit climbs about 0.24 units.
            if (text.recTime >= kRiseSeconds) {
                text.part = 2;
                break;
            }
            pos.z = kRiseDepth;
            pos.y += in.dt * kRiseSpeed;
            text.recTime += in.dt;
            break;
        case 2:
            // Tested before the step, so a digit is destroyed in the update after the one that
            // brought its scale to 0 or below.
            if (sprite.scaleX <= 0) {
                ecb.destroy(id, entity);
                break;
            }
            sprite.scaleX -= in.dt * kGrowSpeed / kShrinkDivisor;
            sprite.scaleY -= in.dt * kGrowSpeed / kShrinkDivisor;
            sprite.color.a += in.dt * kRiseSpeed * kFadeFactor;
            break;
        default:
            break;
    }
}

class TextSystem final : public engine::System {
public:
    TextSystem() : engine::System("TextSystem") {}

    void onStart(engine::World& world) override {
        digits_ = world.query<TextTag, Position, SpriteSheetAnimation_Data>();
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(digits_, Input{context.deltaTime()}, &Animate);
    }

private:
    engine::Query<TextTag, Position, SpriteSheetAnimation_Data> digits_;
};

}  // namespace

std::unique_ptr<engine::System> MakeTextSystem() {
    return std::make_unique<TextSystem>();
}

}  // namespace game
