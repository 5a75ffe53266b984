/*
 * Loads generated images through the sprite cache and cuts them into sheet cells, checking names,
 * pixel regions and UVs. The temporary asset folder comes first in each test because the load
 * paths are relative to it. Failures are expected as null results plus a log entry, not as
 * exceptions.
 */
#include "engine/gfx/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/gfx/SpriteSheet.h"
#include "tests/engine/gfx/GfxFixture.h"

namespace engine {
namespace {

TEST(Sprites, LoadByPathWithOrWithoutExtensionAndKnowTheirNameAndSize) {
    testing::TempAssets assets("sprites");
    assets.writePng("Icons/W001A.png", 40, 24, {1, 0, 0});

    const auto sprite = Sprites::load("Icons/W001A");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "W001A");
    EXPECT_EQ(sprite->path, "Icons/W001A");
    EXPECT_EQ(sprite->size(), (Vec2{40, 24}));
    EXPECT_EQ(sprite->uv(), (UvRect{0, 0, 1, 1}));
    // Compares pointers: the second load must hand back the very same sprite.
    EXPECT_EQ(Sprites::load("Icons/W001A"), sprite) << "decoded once";
    EXPECT_EQ(Sprites::load("Icons/W001A.png")->name, "W001A");
}

TEST(Sprites, MissingOrBrokenImageIsLoggedOnceAndAnsweredWithNull) {
    testing::TempAssets assets("sprites_missing");
    std::filesystem::create_directories(assets.root() / "Icons");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load below.
    std::ofstream(assets.root() / "Icons/broken.png") << "not a png";

    LogCapture log;
    EXPECT_FALSE(Sprites::load("Icons/none"));
    // The repeat is deliberate: a path that failed before must answer null again without a second
    // log entry.
    EXPECT_FALSE(Sprites::load("Icons/none"));
    EXPECT_FALSE(Sprites::load("Icons/broken"));
    int missing = 0;
    for (const auto& e : log.entries()) missing += e.message.find("Icons/none") != std::string::npos;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "unreadable: Icons/broken.png"));
}

TEST(SpriteSheet, CutsCellsRowByRowFromTheTop) {
    testing::TempAssets assets("sheet");
    assets.writePng("Sheets/digits.png", 120, 20, {1, 1, 1});

    // A 120 by 20 image in 12 columns gives cells of 10 by 20, so frame 3 starts at x = 30 and
    // valid frames run from 0 to 11.
    const auto sheet = SpriteSheet::load("Sheets/digits", 12, 1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frameCount(), 12);
    EXPECT_EQ(sheet->frame(3)->name, "digits_3");
    EXPECT_EQ(sheet->frame(3)->region.x, 30);
    EXPECT_EQ(sheet->frame(3)->size(), (Vec2{10, 20}));
    EXPECT_FALSE(sheet->frame(12));
    EXPECT_FALSE(sheet->frame(-1));

    // The same image as 8 by 4 cells of 15 by 5 pixels. Column 2 spans 2/8 to 3/8 and row 1 spans
    // 1/4 to 2/4; frame 9 = 1 * 8 + 1 lies in row 1, at y = 5.
    const auto grid = SpriteSheet::fromTexture("x", sheet->texture(), 8, 4);
    const UvRect uv = grid->cellUv(2, 1);
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(uv.u1, 0.375f);
    EXPECT_FLOAT_EQ(uv.v0, 0.25f);
    EXPECT_FLOAT_EQ(uv.v1, 0.5f);
    EXPECT_EQ(grid->frame(9)->region.y, 5) << "frame 9 is row 1 of an 8-wide grid";

    LogCapture log;
    EXPECT_FALSE(SpriteSheet::fromTexture("y", sheet->texture(), 0, 4));
    EXPECT_TRUE(log.contains("without image or cells"));
}

}  // namespace
}  // namespace engine
