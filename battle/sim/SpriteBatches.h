#pragma once
// One frame's sprite draws, built from the entity world: the sprites inside
// the camera's view (enlarged by a tenth on each side) in 20 horizontal bands
// from the top of the view to the bottom, grouped by material in the order a
// material first appears, and cut into draws of at most 1023 sprites.
//
// The buffers live from frame to frame: once they have grown to a fight's
// size, building a frame allocates nothing.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/sim/BattleMath.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"

namespace game {

// The cull window and band tops of one camera.
struct SpriteView {
    static constexpr int kBands = 20;

    float xMin = 0, xMax = 0, yBottom = 0;
    std::array<float, kBands> yTop{};  // yTop[0] is the window's top

    // From the camera's centre, aspect and half height.
    static SpriteView Of(engine::Vec2 center, float aspect, float orthographicSize);
    // Open bounds: a sprite on the edge is not drawn.
    bool contains(float x, float y) const { return xMin < x && x < xMax && yBottom < y && y < yTop[0]; }
    // 0 (top strip) to 19 (bottom strip).
    int band(float y) const;
};

// What one sprite instance hands the drawing.
struct SpriteInstance {
    Float4x4 matrix{};
    Float4 uv{};
    engine::Color color;
};

// Sprites [first, first + count) of the frame, drawn with one material.
struct SpriteDraw {
    int matIndex = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

class SpriteBatches {
public:
    static constexpr std::uint32_t kDrawLimit = 1023;  // sprites per draw

    // Starts a frame for this view; `logSplits` writes the lines of every
    // material group too large for one draw (when the log is on).
    void begin(const SpriteView& view, bool logSplits = true);
    // Keeps the sprite when it stands inside the view.
    void add(engine::Entity entity, engine::Vec3 position, const Float4x4& matrix, const Float4& uv,
             int matIndex, engine::Color color);
    // Orders the kept sprites and cuts the draws.
    void finish();

    std::span<const SpriteInstance> instances() const { return instances_; }
    std::span<const SpriteDraw> draws() const { return draws_; }
    std::span<const engine::Entity> entities() const { return entities_; }
    const SpriteView& view() const { return view_; }

private:
    struct RenderData {
        engine::Entity entity;
        engine::Vec3 position;
        Float4x4 matrix;
        Float4 uv;
        int matIndex;
        engine::Color color;
    };

    void logSplit(std::uint32_t count) const;

    SpriteView view_;
    bool logSplits_ = true;
    std::vector<RenderData> kept_;
    std::vector<std::uint8_t> bandOf_;
    std::vector<std::uint32_t> banded_;  // kept_ indices, band by band
    std::vector<int> groupOfMaterial_;   // -1 while the material has not appeared
    std::vector<int> groupMaterial_;
    std::vector<std::uint32_t> groupStart_;
    std::vector<SpriteInstance> instances_;
    std::vector<engine::Entity> entities_;
    std::vector<SpriteDraw> draws_;
};

}  // namespace game
