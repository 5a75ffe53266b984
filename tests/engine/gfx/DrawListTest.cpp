/*
 * Checks how quads become batches, how nested clips combine and how float colours turn into bytes.
 * The tests read the list's batches, indices and vertices directly, so no renderer is involved.
 */
#include "engine/gfx/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DrawList, MergesNeighboursWithTheSameTextureLookAndClipInDrawOrder) {
    const auto a = Texture::blank(4, 4);
    const auto b = Texture::blank(4, 4);
    DrawList list;
    list.addRect(a.get(), {0, 0, 10, 10}, {}, Color::white());
    list.addRect(a.get(), {10, 0, 10, 10}, {}, Color::white());
    list.addRect(b.get(), {0, 10, 10, 10}, {}, Color::white());
    list.addRect(a.get(), {0, 20, 10, 10}, {}, Color::white());
    list.addRect(a.get(), {0, 30, 10, 10}, {}, Color::white(), TextureLook::Greyscale);
    list.pushClip({0, 0, 5, 5});
    list.addRect(a.get(), {0, 40, 10, 10}, {}, Color::white(), TextureLook::Greyscale);
    list.popClip();
    list.addRect(a.get(), {0, 50, 10, 10}, {}, Color::white(), TextureLook::Greyscale);

    const auto& batches = list.batches();
    // The batches are a+a, b, a, a in grey, a in grey clipped, and a in grey again. Only the first
    // two rects share texture, look and clip with their neighbour, so only they merge.
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_EQ(batches[0].texture, a.get());
    // Six indices per quad, two quads.
    EXPECT_EQ(batches[0].indexCount, 12);
    EXPECT_EQ(batches[1].texture, b.get());
    EXPECT_EQ(batches[2].texture, a.get()) << "a later use of a texture keeps its place in the order";
    EXPECT_EQ(batches[3].look, TextureLook::Greyscale);
    EXPECT_TRUE(batches[4].clipped);
    EXPECT_EQ(batches[4].clip, (PixelRect{0, 0, 5, 5}));
    EXPECT_FALSE(batches[5].clipped);

    // Indices of each batch count from the batch's own first vertex.
    EXPECT_EQ(list.indices()[static_cast<std::size_t>(batches[1].firstIndex)], 0);
    // The second quad of batch 0 starts at index 6 and at vertex 4, since each quad has four
    // vertices; seven quads make 28.
    EXPECT_EQ(list.indices()[6], 4);
    EXPECT_EQ(list.vertices().size(), 28u);
}

TEST(DrawList, NestedClipsIntersect) {
    DrawList list;
    list.pushClip({0, 0, 100, 100});
    list.pushClip({50, 60, 100, 100});
    // The overlap runs from 50 to 100 across and from 60 to 100 down, hence 50 by 40.
    EXPECT_EQ(list.currentClip(), (PixelRect{50, 60, 50, 40}));
    list.pushClip({200, 200, 5, 5});
    EXPECT_TRUE(list.currentClip().empty());
    list.popClip();
    list.popClip();
    EXPECT_EQ(list.currentClip(), (PixelRect{0, 0, 100, 100}));
}

TEST(DrawList, VertexColoursAreRoundedAndClamped) {
    // 0.5 * 255 = 127.5 rounds up to 128; -1 clamps to 0 and 2 to 255.
    EXPECT_EQ(toSdlColor({1, 0.5f, -1, 2}).g, 128);
    EXPECT_EQ(toSdlColor({1, 0.5f, -1, 2}).b, 0);
    EXPECT_EQ(toSdlColor({1, 0.5f, -1, 2}).a, 255);
}

}  // namespace
}  // namespace engine
