#pragma once
// Draws the battle's sprites of the last step into a frame's draw list: a
// world layer of the frame renderer, after the scene's own drawables (the map,
// the hero, weapon visuals) and before the interface. Each draw of at most
// 1023 sprites becomes one batch of quads with its material's sheet.

#include "battle/sim/BattleMath.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/OrthographicCamera.h"

namespace game {

class SpriteBatches;

class SpriteSheetDrawing {
public:
    // The sheet sprites, then the mesh sprites, of the last renderer update.
    static void AddTo(engine::DrawList& list, const engine::OrthographicCamera& camera, int targetWidth,
                      int targetHeight);
    static void AddBatches(const SpriteBatches& batches, engine::DrawList& list,
                           const engine::OrthographicCamera& camera, int targetWidth, int targetHeight);
    // The texture rectangle of a sprite UV, its negative offsets wrapped into the sheet.
    static engine::UvRect TextureRect(const Float4& uv);
};

}  // namespace game
