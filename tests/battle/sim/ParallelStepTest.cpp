/*
 * Steps two identically filled battle worlds, one built with 1 and one with 4, side by side for 30
 * frames and compares their hashes after each. A result that depends on how the work is split
 * shows up as a difference.
 */
#include <gtest/gtest.h>

#include "battle/sim/BattleWorld.h"
#include "battle/sim/Components.h"
#include "engine/ecs/World.h"

using namespace game;

namespace {

// Traps, spinning marks, spinning weapons and animated sprites: the jobs of
// the step, over several batches.
void Populate(engine::World& world) {
    // All values derive from i alone, so both worlds start equal. The differing periods mix the
    // components: entity 6, for example, has trap id 0, RotComponent, weapon kind 0 and 7 frames.
    for (int i = 0; i < 700; ++i) {
        const float x = static_cast<float>(i % 37) * 0.1f;
        const engine::Entity e = world.create();
        world.add(e, Position{{x, static_cast<float>(i % 23) * 0.2f, 1}});
        world.add(e, Rotation{Quaternion::aboutZ(static_cast<float>(i))});
        world.add(e, TrapTag{i % 6, 10});
        if (i % 2 == 0) world.add<RotComponent>(e);
        WeaponComponent weapon;
        weapon.weaponKind = i % 3 == 0 ? 0 : 105;
        world.add(e, weapon);
        SpriteSheetAnimation_Data sprite;
        sprite.frameCount = 1 + i % 7;
        sprite.frameTimerCD = static_cast<float>(1 + i % 5);
        sprite.UvGrid_X = 4;
        sprite.UvGrid_Y = 4;
        sprite.beginXIndex = i % 5;
        sprite.readAll = i % 2 == 1;
        sprite.isOneTime = i % 4 == 0;
        world.add(e, sprite);
    }
}

}  // namespace

TEST(ParallelStepTest, SerialAndParallelStepsGiveTheSameWorldEveryFrame) {
    BattleWorld serial(1);
    BattleWorld parallel(4);
    Populate(serial.world());
    Populate(parallel.world());
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        serial.Update(1.0f / 60);
        parallel.Update(1.0f / 60);
        // Stops at the first differing frame, since later ones would only carry the difference on.
        ASSERT_EQ(serial.hash(), parallel.hash());
    }
}
