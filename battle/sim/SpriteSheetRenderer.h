#pragma once
// The battle's sprites of the last simulation step, ready to draw: the
// sprite-sheet sprites (SpriteSheetAnimation_Data) and, apart from them, the
// entities whose look is one cell of a sheet given by their template
// (MeshSprite: crit marks, collection flashes, bullets), placed by their
// Position, Rotation and Scale. Both are culled, banded and grouped alike.

#include <array>
#include <cstdint>

#include "battle/sim/SpriteBatches.h"

namespace game {

// Columns and rows of a material's sheet.
struct SheetGrid {
    int columns = 1;
    int rows = 1;
};

class SpriteSheetRenderer {
public:
    static constexpr int POSITION_SLICES = SpriteView::kBands;
    static constexpr int DRAW_MESH_INSTANCED_SLICE_COUNT = static_cast<int>(SpriteBatches::kDrawLimit);
    static constexpr std::size_t kMaterialCount = 11;
    // The sheets' grids by material index, as the asset manifest cuts them.
    static constexpr std::array<SheetGrid, kMaterialCount> kSheetGrids{
        {{32, 16}, {12, 1}, {3, 4}, {3, 3}, {6, 3}, {3, 3}, {4, 1}, {4, 4}, {4, 4}, {7, 4}, {4, 4}}};

    static const SpriteBatches& SheetSprites() { return sheetSprites_; }
    static const SpriteBatches& MeshSprites() { return meshSprites_; }
    // Whether the batches were built in this frame: once the battle stops
    // stepping (another scene, the world gone) nothing of it is drawn.
    static bool BuiltThisFrame();

    // The UV rectangle of a mesh sprite's cell (same form as a sheet sprite's).
    static Float4 MeshCellUv(int matIndex, int cellX, int cellY);

private:
    friend class SpriteSheetRendererSystem;
    static inline SpriteBatches sheetSprites_;
    static inline SpriteBatches meshSprites_;
    static inline std::int64_t builtInFrame_ = -1;
};

}  // namespace game
