// Sprite frames, the cull window and bands, material groups and draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/SpriteBatches.h"
#include "battle/sim/SpriteSheetAnimation_Animate.h"
#include "battle/sim/SpriteSheetDrawing.h"
#include "battle/sim/SpriteSheetRenderer.h"
#include "core/common/GameDebug.h"
#include "engine/base/Log.h"

using namespace game;
using engine::Entity;
using engine::Vec3;

namespace {

// Sets only the grid; the remaining fields keep their defaults unless a test changes them.
SpriteSheetAnimation_Data Sheet(int columns, int rows) {
    SpriteSheetAnimation_Data sprite;
    sprite.UvGrid_X = columns;
    sprite.UvGrid_Y = rows;
    return sprite;
}

// The four values are x scale, y scale, x offset and y offset. They are compared with a tolerance
// because the cell sizes are quotients such as 1/12.
void ExpectUv(const Float4& actual, const Float4& expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1e-6f) << i;
}

// (x, y) of the view centred at the origin, aspect 0.5625, half height 5:
// x within +-3.09375 and y within +-5.5 are in; band tops 4.5, 4, ... -4.5.
const SpriteView kView = SpriteView::Of({0, 0}, 0.5625f, 5);

// Reduces the draws to their sprite counts, in draw order, so a test can compare how a group was
// cut in one line.
std::vector<std::uint32_t> DrawSizes(const SpriteBatches& batches) {
    std::vector<std::uint32_t> sizes;
    for (const SpriteDraw& draw : batches.draws()) sizes.push_back(draw.count);
    return sizes;
}

}  // namespace

// A cell's offsets are column / columns and -(row + 1) / rows, so row 2 of 4 gives -0.75.
// Mirroring negates the x scale and starts from the cell's right edge, 3/8 instead of 2/8. Column
// 9 of 8 wraps to column 1 of the next row. The texture rectangle flips v: row 2 spans 0.5 to
// 0.75.
TEST(SpriteSheetTest, StillSpriteUvAndItsTextureRectangle) {
    const struct {
        const char* what;
        int flip;
        int beginX, beginY;
        Float4 uv;
        engine::UvRect texture;
    } cases[] = {
        {"column 2 of an 8 x 4 sheet", 1, 2, 0, {0.125f, 0.25f, 0.25f, -0.25f}, {0.25f, 0, 0.375f, 0.25f}},
        {"mirrored", -1, 2, 0, {-0.125f, 0.25f, 0.375f, -0.25f}, {0.375f, 0, 0.25f, 0.25f}},
        {"row 2", 1, 0, 2, {0.125f, 0.25f, 0, -0.75f}, {0, 0.5f, 0.125f, 0.75f}},
        {"past the row's end: the next row",
         1,
         9,
         0,
         {0.125f, 0.25f, 0.125f, -0.5f},
         {0.125f, 0.25f, 0.25f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteSheetAnimation_Data sprite = Sheet(8, 4);
        sprite.flip = c.flip;
        sprite.beginXIndex = c.beginX;
        sprite.beginYIndex = c.beginY;
        // Advance also computes the uv of a sprite that does not animate, so one call is enough
        // here.
        SpriteSheetAnimation::Advance(sprite, 0.1f);
        ExpectUv(sprite.uv, c.uv);
        const engine::UvRect rect = SpriteSheetDrawing::TextureRect(sprite.uv);
        EXPECT_NEAR(rect.u0, c.texture.u0, 1e-6f);
        EXPECT_NEAR(rect.v0, c.texture.v0, 1e-6f);
        EXPECT_NEAR(rect.u1, c.texture.u1, 1e-6f);
        EXPECT_NEAR(rect.v1, c.texture.v1, 1e-6f);
    }
}

// A frameTimerCD of 10 means 0.1 s per frame. An update of 1 s covers ten periods but still moves
// one frame, so no frame is skipped after a long update.
TEST(SpriteSheetTest, FramesStepAtMostOncePerUpdateAndLoopOrStopOnTheLast) {
    const struct {
        const char* what;
        bool oneShot;
        float dt;
        std::vector<int> frames;
    } cases[] = {
        {"looping, a step per 0.1 s", false, 0.1f, {0, 1, 2, 0, 1, 2}},
        {"one-shot stays on its last frame", true, 0.1f, {0, 1, 2, 2, 2, 2}},
        {"long updates still step once", false, 1.0f, {0, 1, 2, 0, 1, 2}},
        {"short updates wait out the period", false, 0.05f, {0, 0, 1, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteSheetAnimation_Data sprite = Sheet(8, 4);
        sprite.frameCount = 3;
        sprite.frameTimerCD = 10;
        // Makes the first update show frame 0 without counting its time. With updates of 0.05 s,
        // frame 1 therefore comes at the third update, not the second.
        sprite.firstKey = true;
        sprite.isOneTime = c.oneShot;
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SpriteSheetAnimation::Advance(sprite, c.dt);
            shown.push_back(sprite.currentFrame);
        }
        EXPECT_EQ(shown, c.frames);
        // Set once the one-shot has reached its last frame; the looping cases end with it still
        // false.
        EXPECT_EQ(sprite.aniFinish, c.oneShot);
    }
}

// Cell 2 + 5 = 7 in a row of 4 lands in column 3 one row down, and its y offset is -(1 + 1) / 4 =
// -0.5.
TEST(SpriteSheetTest, FramesPastTheRowComeFromTheRowBelowOrRunThroughTheSheet) {
    // A 4-column sheet; frame 5 of an animation starting at column 2.
    const struct {
        bool readAll;
        int beginX;
        float column, rowOffset;
    } cases[] = {
        {false, 2, 3, -0.5f},  // cell 7: column 3 of the spill row
        {true, 0, 1, -0.5f},   // frame 5 of the whole sheet: column 1, row 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readAll);
        SpriteSheetAnimation_Data sprite = Sheet(4, 4);
        // Large enough that frame 5 is neither the last frame nor past the loop point.
        sprite.frameCount = 16;
        sprite.frameTimerCD = 1;
        sprite.beginXIndex = c.beginX;
        sprite.readAll = c.readAll;
        // One update moves exactly one frame, so starting at 4 lands on the frame under test.
        sprite.currentFrame = 4;
        SpriteSheetAnimation::Advance(sprite, 0.1f);
        ASSERT_EQ(sprite.currentFrame, 5);
        EXPECT_FLOAT_EQ(sprite.uv[2], c.column / 4);
        EXPECT_FLOAT_EQ(sprite.uv[3], c.rowOffset);
    }
}

// The matrix is stored by columns: 0 to 3 is the image of the x axis, 4 to 7 that of the y axis,
// 12 to 14 the position. Scaling comes before turning, so x, scaled by 0.5, ends as (0, 0.5), and
// y, scaled by 2, as (-2, 0).
TEST(SpriteSheetTest, MatrixPlacesTurnsAndScalesTheQuadWithoutItsDepth) {
    const Float4x4 m = SpriteSheetAnimation::Matrix({2, 3, 50}, Quaternion::aboutZ(90), {0.5f, 2});
    // The quad's +x corner goes up, its +y corner goes left.
    EXPECT_NEAR(m[0], 0, 1e-6f);
    EXPECT_NEAR(m[1], 0.5f, 1e-6f);
    EXPECT_NEAR(m[4], -2, 1e-6f);
    EXPECT_NEAR(m[5], 0, 1e-6f);
    EXPECT_EQ(m[12], 2);
    EXPECT_EQ(m[13], 3);
    // The depth of 50 is dropped.
    EXPECT_EQ(m[14], 0);
}

// Points on an edge are outside. A band includes its lower bound: band k starts at 4.5 - 0.5 * k,
// so y 0 falls in band 9 and 4.49 already in band 1. Whatever lies below -4.5 goes to band 19.
TEST(SpriteSheetTest, CullWindowIsOpenAndBandsRunFromTheTop) {
    const struct {
        const char* what;
        Vec3 at;
        int band;  // -1: not drawn
    } cases[] = {
        {"centre: the band above y 0", {0, 0, 0}, 9}, {"far in depth", {0, 0, -500}, 9},
        {"on the right edge", {3.09375f, 0, 0}, -1},  {"just inside the right edge", {3.09f, 0, 0}, 9},
        {"on the left edge", {-3.09375f, 0, 0}, -1},  {"on the top edge", {0, 5.5f, 0}, -1},
        {"on the bottom edge", {0, -5.5f, 0}, -1},    {"on the second band's top", {0, 4.5f, 0}, 0},
        {"just below it", {0, 4.49f, 0}, 1},          {"bottom strip", {0, -5.4f, 0}, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool inside = kView.contains(c.at.x, c.at.y);
        EXPECT_EQ(inside, c.band >= 0);
        // The band is asked for only inside the window; outside it there is no expected value.
        if (inside) {
            EXPECT_EQ(kView.band(c.at.y), c.band);
        }
    }
}

// Sprites are ordered by band within their material's group, and those in the same band keep the
// order they were added in. Sprite 6 is culled and counts toward no draw.
TEST(SpriteSheetTest, GroupsComeByFirstAppearanceOfTheirMaterialEachTopToBottom) {
    SpriteBatches batches;
    batches.begin(kView);
    const struct {
        std::uint32_t id;
        float y;
        int material;
    } sprites[] = {{1, -1, 3}, {2, 2, 1}, {3, 4, 3}, {4, -4, 1}, {5, 2, 3}, {6, 9, 1}};
    for (const auto& s : sprites) batches.add({s.id, 0}, {0, s.y, 0}, {}, {}, s.material, {});
    batches.finish();
    // Bands from the top: y 4 (3), y 2 (1 then 3, in the order added), y -1 (3), y -4 (1); y 9 is out.
    std::vector<std::uint32_t> order;
    for (const Entity e : batches.entities()) order.push_back(e.index);
    // The groups follow one another in draw order: 3, 5, 1 belong to material 3, then 2, 4 to
    // material 1.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 5, 1, 2, 4}));
    ASSERT_EQ(batches.draws().size(), 2u);
    EXPECT_EQ(batches.draws()[0].matIndex, 3);
    EXPECT_EQ(batches.draws()[1].matIndex, 1);
    EXPECT_EQ(DrawSizes(batches), (std::vector<std::uint32_t>{3, 2}));
}

TEST(SpriteSheetTest, LargeGroupsAreCutInDrawsOf1023WithTheirLogLines) {
    const struct {
        // The cases sit around the limit: 1023 fits in one draw and logs nothing, while 2046 gives
        // two full draws and no empty third one.
        std::uint32_t sprites;
        std::vector<std::uint32_t> draws;
        std::vector<std::string> lines;
    } cases[] = {
        {1500,
         {1023, 477},
         {"开始进行大规模拆分", "总共需要渲染个数1500", "渲染1023几次  1", "剩余个数  477"}},
        {2046,
         {1023, 1023},
         {"开始进行大规模拆分", "总共需要渲染个数2046", "渲染1023几次  2", "剩余个数  0"}},
        {1023, {1023}, {}},
        {0, {}, {}},
    };
    // Shared by the cases, so begin has to drop the previous sprites; the last case, with 0
    // sprites after 1023, would show any left over.
    SpriteBatches batches;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprites);
        engine::LogCapture log;
        batches.begin(kView);
        for (std::uint32_t i = 0; i < c.sprites; ++i) {
            // y runs from -5 to 4, all inside the view, so no sprite is culled and the counts stay
            // exact.
            batches.add({i, 0}, {0, static_cast<float>(i % 10) - 5, 0}, {}, {}, 2, {});
        }
        batches.finish();
        EXPECT_EQ(DrawSizes(batches), c.draws);
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.entries()) lines.push_back(entry.message);
        // Must stop on a mismatch, because the loop below indexes both lists by the same i.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
    }
}

TEST(SpriteSheetTest, SplitsLogNothingWhileTheLogIsOff) {
    GameDebug::setShowLog(false);
    engine::LogCapture log;
    SpriteBatches batches;
    batches.begin(kView);
    for (std::uint32_t i = 0; i < 1500; ++i) batches.add({i, 0}, {0, 0, 0}, {}, {}, 0, {});
    batches.finish();
    // The switch is global, so it is turned back on before the checks for the sake of the tests
    // that follow.
    GameDebug::setShowLog(true);
    EXPECT_EQ(DrawSizes(batches), (std::vector<std::uint32_t>{1023, 477}));
    EXPECT_TRUE(log.entries().empty());
}

// Uses the same uv layout as the animated sprites: one row gives a y scale of 1 and a y offset of
// -1, and column 10 an x offset of 10/12.
TEST(SpriteSheetTest, MeshSpriteCellsUseTheirMaterialsGrid) {
    // The digit sheet is 12 x 1: the crit mark's cell 10.
    ExpectUv(SpriteSheetRenderer::MeshCellUv(1, 10, 0), {1.0f / 12, 1, 10.0f / 12, -1});
}
