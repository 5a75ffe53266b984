#include "battle/sim/GameHandler.h"

#include "battle/sim/BattleRandom.h"
#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "battle/sim/SpriteSheetRenderer.h"
#include "engine/ecs/World.h"

namespace game {

namespace {

constexpr float kSpreadX = 1;
constexpr float kSpreadY = 2.5f;
constexpr float kScale = 0.5f;
// The two looks it picks from: a 32 x 32 sheet of material 0, or a column of 12 of material 1.
constexpr int kFrames = 3;
constexpr float kFrameCD = 100;
constexpr SheetGrid kBigSheet{32, 32};
constexpr SheetGrid kColumnSheet{1, 12};

}  // namespace

void GameHandler::awake() {
    instance = this;
    engine::World& world = BattleWorld::Default().world();
    const engine::Entity sprite = world.create();
    // Drawn in this order: x, y, then the look.
    const float x = RandomBetween(-kSpreadX, kSpreadX);
    const float y = RandomBetween(-kSpreadY, kSpreadY);
    world.add(sprite, Position{{x, y, 0}});
    SpriteSheetAnimation_Data data{};
    const bool bigSheet = RandomInclusive(0, 1) == 1;
    data.frameCount = kFrames;
    data.frameTimerCD = kFrameCD;
    const SheetGrid grid = bigSheet ? kBigSheet : kColumnSheet;
    data.UvGrid_X = grid.columns;
    data.UvGrid_Y = grid.rows;
    data.matIndex = bigSheet ? 0 : 1;
    data.flip = 1;
    data.firstKey = true;
    data.scaleX = data.scaleY = kScale;
    // Every other field zero, colour and rotation included.
    data.color = {0, 0, 0, 0};
    data.mQuaternion = {0, 0, 0, 0};
    world.add(sprite, data);
}

}  // namespace game
