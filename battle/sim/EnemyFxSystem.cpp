// The hit flash: brighten while growing taller, dim while growing wider, dim
// while growing taller again, then back to the rest look.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Scale changes by time through this rate, while the colour moves by fxSpd once per update. With
// fxSpd 1 and a white start, red climbs 1 to 10 in nine updates, falls to 5 in five more and to 1
// in four more.
constexpr float kSquashPerSecond = 1.8f;
constexpr float kBrightRed = 10;
constexpr float kDimRed = 5;
constexpr float kRestRed = 1;

struct Input {
    float dt;
};

// Moves the three channels by one equal step and leaves alpha alone, which is why Flash can read
// red as the measure for all of them.
void Shade(SpriteSheetAnimation_Data& sprite, float step) {
    sprite.color.r += step;
    sprite.color.g += step;
    sprite.color.b += step;
}

void Flash(const Input& in, engine::CommandWriter&, Entity, std::uint32_t, EnemyFxComponent& fx,
           SpriteSheetAnimation_Data& sprite) {
    // willFx starts the flash and firstPart says which part is running, so a sprite at rest costs
    // one test.
    if (!fx.willFx) return;
    const float a = kSquashPerSecond * in.dt;
    switch (fx.firstPart) {
        case 0:
            Shade(sprite, fx.fxSpd);
            sprite.scaleX -= a;
            sprite.scaleY += a;
            if (sprite.color.r >= kBrightRed) fx.firstPart = 1;
            break;
        case 1:
            Shade(sprite, -fx.fxSpd);
            // Twice the rate of the other parts, since this part has to undo the first part's
            // stretch before it can widen the sprite.
            sprite.scaleX += 2 * a;
            sprite.scaleY -= 2 * a;
            if (sprite.color.r <= kDimRed) fx.firstPart = 2;
            break;
        case 2:
            Shade(sprite, -fx.fxSpd);
            sprite.scaleX -= a;
            sprite.scaleY += a;
            if (sprite.color.r <= kRestRed) {
                // The scale steps need not sum to zero, so colour and size are set outright.
                // Resetting firstPart lets the next flash begin with the brightening.
                fx.willFx = false;
                fx.firstPart = 0;
                sprite.color = engine::Color::white();
                sprite.scaleX = fx.oriSize;
                sprite.scaleY = fx.oriSize;
            }
            break;
        default:
            break;
    }
}

class EnemyFxSystem final : public engine::System {
public:
    EnemyFxSystem() : engine::System("EnemyFxSystem") {}

    void onStart(engine::World& world) override {
        targets_ = world.query<EnemyFxComponent, SpriteSheetAnimation_Data>();
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(targets_, Input{context.deltaTime()}, &Flash);
    }

private:
    engine::Query<EnemyFxComponent, SpriteSheetAnimation_Data> targets_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEnemyFxSystem() {
    return std::make_unique<EnemyFxSystem>();
}

}  // namespace game
