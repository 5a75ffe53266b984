/*
 * Runs GameHandler and the two renderers SpriteSheetRenderer_Basic and SpriteSheetRenderer_Old in
 * a small world and checks which sprites are chosen, in what order and in what slices. A test
 * fills the world through Sprite, updates a SystemGroup, then reads the result from the
 * SlicedSprites that a renderer keeps. The renderers yield nothing until a GameHandler exists, and
 * a GameHandler brings a random sprite of its own, so the renderer tests remove that sprite to
 * keep the expected lists exact.
 */
#include "battle/sim/SpriteSheetRendererAlternatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/sim/GameHandler.h"
#include "engine/ecs/JobRunner.h"
#include "engine/ecs/SystemGroup.h"
#include "tests/battle/sim/SimFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;

namespace {

class AlternativeRenderersTest : public SimFixture {
protected:
    Entity Sprite(float y) {
        const Entity e = world().create();
        world().add(e, Position{{0, y, 0}});
        world().add(e, SpriteSheetAnimation_Data{});
        return e;
    }
    std::vector<float> DrawnYs(const SlicedSprites& drawn) {
        std::vector<float> ys;
        for (const Entity e : drawn.entities) ys.push_back(world().get<Position>(e).Value.y);
        return ys;
    }
    std::vector<std::uint32_t> SliceSizes(const SlicedSprites& drawn) {
        std::vector<std::uint32_t> sizes;
        for (const SpriteDraw& slice : drawn.slices) sizes.push_back(slice.count);
        return sizes;
    }

    // A GameHandler, its own random sprite taken away again.
    void AddGameHandlerWithoutItsSprite() {
        // The handler's sprite is told apart by comparing the world before and after: the one
        // entity with a Position that was not there earlier. Sprites a test has already placed are
        // in the first list and so survive the destroy below.
        std::vector<Entity> before;
        world().query<Position>().forEach([&](Entity e, std::uint32_t, Position&) { before.push_back(e); });
        engine::SceneObject::create("GameHandler").addComponent<GameHandler>();
        world().query<Position>().forEach([&](Entity e, std::uint32_t, Position&) {
            if (std::find(before.begin(), before.end(), e) == before.end()) handlerSprite = e;
        });
        world().destroy(handlerSprite);
    }

    engine::JobRunner jobs{1};
    Entity handlerSprite;
};

}  // namespace

TEST_F(AlternativeRenderersTest, GameHandlerPlacesOneRandomSpriteOfOneOfItsTwoLooks) {
    engine::SceneObject::create("GameHandler").addComponent<GameHandler>();
    ASSERT_NE(GameHandler::GetInstance(), nullptr);
    std::vector<Entity> made;
    world().query<SpriteSheetAnimation_Data>().forEach(
        [&](Entity e, std::uint32_t, SpriteSheetAnimation_Data&) { made.push_back(e); });
    ASSERT_EQ(made.size(), 1u);
    const engine::Vec3 at = world().get<Position>(made[0]).Value;
    // The place is random, so only its bounds can be checked: x from -1 to 1, y from -2.5 to 2.5.
    EXPECT_LE(std::abs(at.x), 1);
    EXPECT_LE(std::abs(at.y), 2.5f);
    EXPECT_EQ(at.z, 0);
    const SpriteSheetAnimation_Data& look = world().get<SpriteSheetAnimation_Data>(made[0]);
    // Material index 0 goes with the 32 x 32 grid, the other look with 1 x 12. The remaining
    // fields are the same for both, so they are checked without a branch.
    const bool big = look.matIndex == 0;
    EXPECT_EQ(look.UvGrid_X, big ? 32 : 1);
    EXPECT_EQ(look.UvGrid_Y, big ? 32 : 12);
    EXPECT_EQ(look.frameCount, 3);
    EXPECT_EQ(look.frameTimerCD, 100);
    EXPECT_TRUE(look.firstKey);
    EXPECT_EQ(look.scaleX, 0.5f);
    EXPECT_EQ(look.color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(look.mQuaternion, (Quaternion{0, 0, 0, 0}));
}

TEST_F(AlternativeRenderersTest, BasicKeepsTheViewsHeightUpperHalfFirstAndOldKeepsAllTopToBottom) {
    engine::SystemGroup group(world(), jobs);
    const auto& basic = group.add<SpriteSheetRenderer_Basic>();
    const auto& old = group.add<SpriteSheetRenderer_Old>();
    // The view's half height is 5 around y 0.
    for (const float y : {2.0f, -1.0f, 6.0f, 4.0f, -3.0f, -6.0f, 5.0f, 0.0f}) Sprite(y);
    group.update({kFrame, 0});
    EXPECT_TRUE(basic.sprites().instances.empty());  // no GameHandler: nothing to draw with
    EXPECT_TRUE(old.sprites().instances.empty());

    AddGameHandlerWithoutItsSprite();
    group.update({kFrame, 0});
    // Heights 6 and -6 lie outside the view, and 5 is dropped too, so the upper edge itself does
    // not count as visible.
    EXPECT_EQ(DrawnYs(basic.sprites()), (std::vector<float>{4, 2, 0, -1, -3}));
    EXPECT_EQ(DrawnYs(old.sprites()), (std::vector<float>{6, 5, 4, 2, 0, -1, -3, -6}));
}

TEST_F(AlternativeRenderersTest, DrawsComeInSlicesOf1023) {
    engine::SystemGroup group(world(), jobs);
    const auto& old = group.add<SpriteSheetRenderer_Old>();
    AddGameHandlerWithoutItsSprite();
    // Heights run from 0 to 3.9 and repeat every 40 sprites, so many are equal; ties must not lose
    // or double a sprite.
    for (int i = 0; i < 1500; ++i) Sprite(static_cast<float>(i % 40) * 0.1f);
    group.update({kFrame, 0});
    // One full slice and the remainder: 1500 - 1023 = 477.
    EXPECT_EQ(SliceSizes(old.sprites()), (std::vector<std::uint32_t>{1023, 477}));
}
