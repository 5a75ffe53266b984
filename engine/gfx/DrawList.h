#pragma once
// One frame's geometry in draw order, in target pixels (origin top-left, y
// down). Consecutive pieces that share a texture, look and clip are merged
// into one batch, which the renderer draws with one SDL_RenderGeometry call.

#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Sprite.h"

namespace engine {

// How a texture's pixels are shown. Greyscale stands in for the lock and
// grey materials of the screens.
enum class TextureLook : std::uint8_t { Normal, Greyscale };

// The grey of a colour (luma weights), for the greyscale look.
constexpr float luminance(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    PixelRect intersect(const PixelRect& o) const;
};

struct DrawBatch {
    const Texture* texture = nullptr;  // nullptr: vertex colours only
    TextureLook look = TextureLook::Normal;
    bool clipped = false;
    PixelRect clip;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;  // indices count from the batch's first vertex
};

SDL_Color toSdlColor(Color color);

class DrawList {
public:
    void clear();
    void reserveQuads(std::size_t quads);

    // Later pieces are clipped to the rectangle, intersected with the
    // clip already in force.
    void pushClip(PixelRect rect);
    void popClip();
    bool clipped() const { return !clipStack_.empty(); }
    PixelRect currentClip() const { return clipStack_.empty() ? PixelRect{} : clipStack_.back(); }

    // Corners in order top-left, top-right, bottom-right, bottom-left.
    void addQuad(const Texture* texture, const Vec2 (&corners)[4], UvRect uv, Color color,
                 TextureLook look = TextureLook::Normal);
    void addRect(const Texture* texture, Rect rect, UvRect uv, Color color,
                 TextureLook look = TextureLook::Normal);
    // A triangle list; indices count from the first of these vertices.
    void addTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices, TextureLook look = TextureLook::Normal);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    DrawBatch& batchFor(const Texture* texture, TextureLook look);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<PixelRect> clipStack_;
    bool breakBatch_ = true;
};

}  // namespace engine
