#pragma once
// The sprite-sheet frame rules, shared by the animation system and its tests:
// the cell's UV rectangle, one update of a sprite's frame clock, and the
// quad's drawing transform.

#include "battle/sim/Components.h"

namespace game {

class SpriteSheetAnimation {
public:
    // UV of column `column` and row step `rowStep` of the sprite's sheet:
    // (flip / columns, 1 / rows, column / columns (+ 1 / columns mirrored),
    // -(rowStep + beginYIndex) / rows). Rows count from the top; the negative
    // offsets wrap.
    static Float4 CellUv(const SpriteSheetAnimation_Data& sprite, int column, int rowStep);
    // One update of dt seconds: the still cell, or at most one frame step.
    static void Advance(SpriteSheetAnimation_Data& sprite, float dt);
    // translation (x, y, 0) x rotation x scale (scaleX, scaleY, 1); z plays no part.
    static Float4x4 Matrix(engine::Vec3 position, const Quaternion& rotation, engine::Vec2 scale);
};

}  // namespace game
