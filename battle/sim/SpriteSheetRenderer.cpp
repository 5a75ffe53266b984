/*
 * Collects the drawable sprites of an update into two static sets of batches that the drawing code
 * reads afterwards. The system fills sheetSprites_ from entities with animation data, then
 * meshSprites_ from entities showing one fixed cell, each between a begin and a finish. Last, it
 * stamps the frame number, which BuiltThisFrame compares with the current one, so batches left
 * from an earlier frame count as stale.
 */
#include "battle/sim/SpriteSheetRenderer.h"

#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/SpriteSheetAnimation_Animate.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/gfx/Camera.h"
#include "engine/time/Time.h"

namespace game {

class SpriteSheetRendererSystem final : public engine::System {
public:
    SpriteSheetRendererSystem() : engine::System("SpriteSheetRenderer") {
        // The matrix and uv of a sheet sprite are copied as they stand, so this frame's animation
        // must have run first.
        after("SpriteSheetAnimation_Animate");
    }

    void onStart(engine::World& world) override {
        sheets_ = engine::Query<const Position, const SpriteSheetAnimation_Data>(world);
        meshes_ = engine::Query<const Position, const MeshSprite>(world);
        // An entity with both components belongs to the first pass alone; without this filter it
        // would be added to both sets.
        meshes_.without<SpriteSheetAnimation_Data>();
    }

    void update(engine::SystemContext& context) override {
        SpriteBatches& sheets = SpriteSheetRenderer::sheetSprites_;
        SpriteBatches& meshes = SpriteSheetRenderer::meshSprites_;
        const engine::Camera* camera = engine::Camera::main();
        // Without a camera nothing is in view.
        const SpriteView view = camera ? ViewOf(*camera) : SpriteView{};
        sheets.begin(view);
        sheets_.forEach([&](engine::Entity entity, std::uint32_t, const Position& position,
                            const SpriteSheetAnimation_Data& sprite) {
            sheets.add(entity, position.Value, sprite.matrix, sprite.uv, sprite.matIndex, sprite.color);
        });
        sheets.finish();

        engine::World& world = context.world();
        meshes.begin(view, false);
        meshes_.forEach(
            [&](engine::Entity entity, std::uint32_t, const Position& position, const MeshSprite& look) {
                // Tested before the component lookups and the matrix, so a sprite out of view
                // costs neither.
                if (!view.contains(position.Value.x, position.Value.y)) return;
                const Rotation* rotation = world.tryGet<Rotation>(entity);
                const Scale* scale = world.tryGet<Scale>(entity);
                // Rotation and Scale are optional: without them the sprite is unturned and keeps
                // its own size. A width of 0.5 under an x scale of 2 gives 1; the z scale plays no
                // part.
                const engine::Vec3 s = scale ? scale->Value : engine::Vec3::one();
                const Float4x4 matrix = SpriteSheetAnimation::Matrix(
                    position.Value, rotation ? rotation->Value : Quaternion::identity(),
                    {look.size.x * s.x, look.size.y * s.y});
                meshes.add(entity, position.Value, matrix,
                           SpriteSheetRenderer::MeshCellUv(look.matIndex, look.cellX, look.cellY),
                           look.matIndex, look.color);
            });
        meshes.finish();
        // Stamped only once both sets are finished.
        SpriteSheetRenderer::builtInFrame_ = engine::Time::frameCount();
    }

private:
    static SpriteView ViewOf(const engine::Camera& camera) {
        const engine::OrthographicCamera projection = camera.view();
        return SpriteView::Of(projection.center, projection.aspect(), projection.orthographicSize);
    }

    engine::Query<const Position, const SpriteSheetAnimation_Data> sheets_;
    engine::Query<const Position, const MeshSprite> meshes_;
};

bool SpriteSheetRenderer::BuiltThisFrame() {
    return builtInFrame_ == engine::Time::frameCount();
}

Float4 SpriteSheetRenderer::MeshCellUv(int matIndex, int cellX, int cellY) {
    // An index outside 0 to 10 gets the default grid of one cell instead of reading beyond the
    // table. Index 2, for example, gives 3 columns and 4 rows.
    const SheetGrid grid = matIndex >= 0 && static_cast<std::size_t>(matIndex) < kMaterialCount
                               ? kSheetGrids[static_cast<std::size_t>(matIndex)]
                               : SheetGrid{};
    // A temporary animation record lets CellUv serve both kinds of sprite: the row goes in as
    // beginYIndex, the column as the frame argument.
    SpriteSheetAnimation_Data cell;
    cell.UvGrid_X = grid.columns;
    cell.UvGrid_Y = grid.rows;
    cell.beginYIndex = cellY;
    return SpriteSheetAnimation::CellUv(cell, cellX, 1);
}

std::unique_ptr<engine::System> MakeSpriteSheetRenderer() {
    return std::make_unique<SpriteSheetRendererSystem>();
}

}  // namespace game
