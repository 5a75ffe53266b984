#include "battle/sim/SpriteSheetDrawing.h"

#include <cmath>
#include <string>

#include "battle/services/ISpawner.h"
#include "battle/sim/SpriteSheetRenderer.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/WorldDrawables.h"

namespace game {

namespace {

// The quad's corners in its own units, top-left first, clockwise on screen,
// with the mesh UV of each: (0, 1) is the quad's top-left.
constexpr engine::Vec2 kCorners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};

const engine::Texture* MaterialTexture(int matIndex) {
    const ISpawner* spawner = ISpawner::Instance();
    if (!spawner || matIndex < 0 || static_cast<std::size_t>(matIndex) >= spawner->spriteMaterials.size()) {
        return nullptr;
    }
    return engine::Sprites::texture(spawner->spriteMaterials[static_cast<std::size_t>(matIndex)]).get();
}

}  // namespace

engine::UvRect SpriteSheetDrawing::TextureRect(const Float4& uv) {
    // Sheet UVs count up from the bottom; texture rows count down from the top.
    const float u0 = uv[2];
    const float u1 = uv[2] + uv[0];
    const float vBottom = uv[3];
    const float vTop = uv[3] + uv[1];
    const float shiftU = -std::floor(std::min(u0, u1) + kZeroLength);
    const float shiftV = -std::floor(std::min(vBottom, vTop) + kZeroLength);
    return {u0 + shiftU, 1 - (vTop + shiftV), u1 + shiftU, 1 - (vBottom + shiftV)};
}

void SpriteSheetDrawing::AddTo(engine::DrawList& list, const engine::OrthographicCamera& camera,
                               int targetWidth, int targetHeight) {
    if (!SpriteSheetRenderer::BuiltThisFrame()) return;
    AddBatches(SpriteSheetRenderer::SheetSprites(), list, camera, targetWidth, targetHeight);
    AddBatches(SpriteSheetRenderer::MeshSprites(), list, camera, targetWidth, targetHeight);
}

void SpriteSheetDrawing::AddBatches(const SpriteBatches& batches, engine::DrawList& list,
                                    const engine::OrthographicCamera& camera, int targetWidth,
                                    int targetHeight) {
    const auto instances = batches.instances();
    if (instances.empty()) return;
    const engine::Affine2D toPixels = engine::worldToTarget(camera, targetWidth, targetHeight);
    const engine::PixelRect whole{0, 0, targetWidth, targetHeight};
    list.reserveQuads(instances.size());
    for (const SpriteDraw& draw : batches.draws()) {
        const engine::Texture* texture = MaterialTexture(draw.matIndex);
        if (!texture) continue;  // a material the spawner does not have: nothing to show
        // A clip of the whole target starts a batch of its own: one batch per draw.
        list.pushClip(whole);
        for (std::uint32_t i = draw.first; i < draw.first + draw.count; ++i) {
            const SpriteInstance& sprite = instances[i];
            const Float4x4& m = sprite.matrix;
            engine::Vec2 corners[4];
            for (int c = 0; c < 4; ++c) {
                const engine::Vec2 local = kCorners[c];
                const engine::Vec2 world{m[12] + m[0] * local.x + m[4] * local.y,
                                         m[13] + m[1] * local.x + m[5] * local.y};
                corners[c] = toPixels.apply(world);
            }
            list.addQuad(texture, corners, TextureRect(sprite.uv), sprite.color);
        }
        list.popClip();
    }
}

}  // namespace game
