// Mirrors enemy sprites so that they face the hero.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

struct Input {
    float heroX;
};

// Runs in parallel over the enemies, so it writes only the sprite it was given and takes the
// hero's x from the shared input.
void Face(const Input& in, engine::CommandWriter&, Entity, std::uint32_t, SpriteSheetAnimation_Data& sprite,
          const Position& position) {
    // A still image is never mirrored.
    if (sprite.ignoreFacePlayer || sprite.frameCount == 1) return;
    // The comparison is strict: with the hero at 2 and the enemy at 1 flip is 1, while an equal x
    // gives -1.
    sprite.flip = in.heroX > position.Value.x ? 1 : -1;
}

class FacePlayerSystem final : public engine::System {
public:
    FacePlayerSystem() : engine::System("FacePlayerSystem") {}

    void onStart(engine::World& world) override {
        enemies_ = world.query<SpriteSheetAnimation_Data, const Position>();
        enemies_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        // The hero's place is read once before the pass, so all enemies turn toward the same
        // point.
        context.parallelFor(enemies_, Input{HeroPoint().x}, &Face);
    }

private:
    engine::Query<SpriteSheetAnimation_Data, const Position> enemies_;
};

}  // namespace

std::unique_ptr<engine::System> MakeFacePlayerSystem() {
    return std::make_unique<FacePlayerSystem>();
}

}  // namespace game
