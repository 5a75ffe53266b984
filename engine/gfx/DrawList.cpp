/*
 * Gathers a frame's triangles into shared vertex and index arrays, cut into batches. Adding
 * geometry asks batchFor() for the batch to extend, then appends vertices and indices and raises
 * that batch's counts. Since a batch is a contiguous range of both arrays, only the last one can
 * grow, and a clip change or clear() forces a new one.
 */
#include "engine/gfx/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Rounded to the nearest step; this runs for every vertex of a frame.
Uint8 channel(float v) {
    // Adding 0.5 before the truncating cast rounds: 0.5 scales to 127.5 and becomes 128.
    return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int left = std::max(x, o.x);
    const int top = std::max(y, o.y);
    const int right = std::min(x + width, o.x + o.width);
    const int bottom = std::min(y + height, o.y + o.height);
    // Rectangles that do not overlap get size zero, not a negative one: spans 0..10 and 20..25
    // give left 20, right 10, width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_Color toSdlColor(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipStack_.clear();
    breakBatch_ = true;
}

void DrawList::reserveQuads(std::size_t quads) {
    vertices_.reserve(quads * 4);
    indices_.reserve(quads * 6);
}

void DrawList::pushClip(PixelRect rect) {
    clipStack_.push_back(clipStack_.empty() ? rect : clipStack_.back().intersect(rect));
    breakBatch_ = true;
}

void DrawList::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    breakBatch_ = true;
}

DrawBatch& DrawList::batchFor(const Texture* texture, TextureLook look) {
    // The clip is not compared here; breakBatch_ alone keeps pieces under different clips apart,
    // so every clip change must set it.
    if (!breakBatch_ && !batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.texture == texture && last.look == look) return last;
    }
    breakBatch_ = false;
    DrawBatch batch;
    batch.texture = texture;
    batch.look = look;
    batch.clipped = clipped();
    batch.clip = currentClip();
    batch.firstVertex = static_cast<int>(vertices_.size());
    batch.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(batch);
    return batches_.back();
}

void DrawList::addQuad(const Texture* texture, const Vec2 (&corners)[4], UvRect uv, Color color,
                       TextureLook look) {
    DrawBatch& batch = batchFor(texture, look);
    const SDL_Color c = toSdlColor(color);
    const SDL_FPoint uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    // Indices are relative to the batch: after one quad, the next has base 4 and indices 4, 5, 6,
    // 4, 6, 7.
    const int base = batch.vertexCount;
    for (int i = 0; i < 4; ++i) vertices_.push_back({{corners[i].x, corners[i].y}, c, uvs[i]});
    for (int i : kQuadIndices) indices_.push_back(base + i);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void DrawList::addRect(const Texture* texture, Rect r, UvRect uv, Color color, TextureLook look) {
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    addQuad(texture, corners, uv, color, look);
}

void DrawList::addTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices, TextureLook look) {
    // Returning before batchFor() keeps empty input from opening a batch with nothing in it.
    if (vertices.empty() || indices.empty()) return;
    DrawBatch& batch = batchFor(texture, look);
    const int base = batch.vertexCount;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
    batch.vertexCount += static_cast<int>(vertices.size());
    batch.indexCount += static_cast<int>(indices.size());
}

}  // namespace engine
