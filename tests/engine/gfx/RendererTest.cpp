/*
 * Draws into an offscreen target and reads pixels back, so a DrawList is judged by the picture it
 * gives. Each picture test fills a list, clears the target, draws, and only then samples pixels.
 * The other tests cover the lifetime of uploaded textures and the reuse of rendered strings, whose
 * textures go through the same list and renderer.
 */
#include "engine/gfx/Renderer.h"

#include <gtest/gtest.h>

#include "engine/gfx/Fonts.h"
#include "engine/gfx/TextCache.h"
#include "tests/engine/gfx/GfxFixture.h"

namespace engine {
namespace {

using testing::near;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kBlack{0, 0, 0};

TEST(OffscreenTarget, DrawsQuadsTexturesLooksAndClipsWithoutADisplay) {
    testing::TempAssets assets("render");
    assets.writePng("Sprite/split.png", 8, 8, kRed, kBlue);
    OffscreenTarget target(64, 64);
    ASSERT_TRUE(target.valid());
    const auto sprite = Sprites::load("Sprite/split");
    ASSERT_TRUE(sprite);

    // Each rect differs from the one before it in texture, look or clip, so nothing merges and the
    // five rects cost five draw calls.
    DrawList list;
    list.addRect(nullptr, {0, 0, 16, 16}, {}, {0, 1, 0});
    list.addRect(sprite->texture.get(), {16, 0, 16, 16}, sprite->uv(), Color::white());
    list.addRect(sprite->texture.get(), {32, 0, 16, 16}, sprite->uv(), Color::white(),
                 TextureLook::Greyscale);
    list.addRect(nullptr, {0, 32, 16, 16}, {}, {1, 1, 1, 0.5f});
    list.pushClip({48, 48, 8, 8});
    list.addRect(nullptr, {40, 40, 24, 24}, {}, kRed);
    list.popClip();

    Renderer& r = target.renderer();
    r.clear(kBlack);
    r.draw(list);
    EXPECT_TRUE(near(target.pixel(8, 8), {0, 1, 0}));
    EXPECT_TRUE(near(target.pixel(24, 2), kRed)) << "top half of the image at the top";
    EXPECT_TRUE(near(target.pixel(24, 14), kBlue));
    const Color grey = target.pixel(36, 2);
    // Pure red turns grey at the usual luma weight of red, 0.299, with green equal to it.
    EXPECT_NEAR(grey.r, 0.299f, 0.02f);
    EXPECT_NEAR(grey.g, grey.r, 0.01f);
    EXPECT_NEAR(target.pixel(8, 40).r, 0.5f, 0.02f) << "half-transparent white over black";
    // The rect spans 40 to 64 but the clip only 48 to 56: (50, 50) lies in both, (44, 44) in the
    // rect alone.
    EXPECT_TRUE(near(target.pixel(50, 50), kRed));
    EXPECT_TRUE(near(target.pixel(44, 44), kBlack)) << "outside the clip";
    EXPECT_EQ(r.drawCallsLastFrame(), 5);
    EXPECT_EQ(r.uploadedTextureCount(), 2u);

    // Saved inside the asset root so that Resources can load it back by its bare name.
    const auto png = assets.root() / "frame.png";
    ASSERT_TRUE(target.savePng(png.string()));
    EXPECT_TRUE(Texture::decode(*Resources::loadBytes("frame.png")));
}

TEST(OffscreenTarget, DropsUploadsWhoseTextureIsGone) {
    OffscreenTarget target(8, 8);
    auto texture = Texture::blank(2, 2);
    DrawList list;
    list.addRect(texture.get(), {0, 0, 4, 4}, {}, Color::white());
    target.renderer().draw(list);
    EXPECT_EQ(target.renderer().uploadedTextureCount(), 1u);
    // The list still holds the bare pointer, so it must not be drawn again after this. The upload
    // stays until pruneTextures is called.
    texture.reset();
    target.renderer().pruneTextures();
    EXPECT_EQ(target.renderer().uploadedTextureCount(), 0u);
}

TEST(TextCache, RendersChineseGlyphsWhiteAndReusesStrings) {
    // Room for two strings once trimmed.
    TextCache cache(2);
    const Texture* text = cache.get("关卡 12", 32);
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->width(), 40);
    // The same pointer, so the string was not rendered a second time.
    EXPECT_EQ(cache.get("关卡 12", 32), text);
    EXPECT_EQ(cache.get("", 32), nullptr);

    OffscreenTarget target(128, 64);
    target.renderer().clear(kBlack);
    DrawList list;
    list.addRect(text, {0, 0, static_cast<float>(text->width()), static_cast<float>(text->height())}, {},
                 kRed);
    target.renderer().draw(list);
    int lit = 0;
    for (int y = 0; y < text->height(); ++y) {
        // The glyphs are white and the vertex colour is red, so the red channel alone tells lit
        // pixels from the black ground.
        for (int x = 0; x < text->width(); ++x) lit += target.pixel(x, y).r > 0.5f;
    }
    EXPECT_GT(lit, 50) << "the glyphs are drawn, tinted by the vertex colour";

    cache.trim();
    cache.get("a", 32);
    cache.get("b", 32);
    // Three strings have been asked for by now and the limit is two. The text pointer isn't used
    // after the first trim, as a trim may drop its texture.
    cache.trim();
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.get("b", 32), nullptr);
}

}  // namespace
}  // namespace engine
