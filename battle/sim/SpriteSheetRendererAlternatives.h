#pragma once
// Two older sprite renderers, kept beside SpriteSheetRenderer and added to no
// step: they draw every sprite with the GameHandler's quad and sheet, sorted
// top to bottom by an exchange sort, in slices of at most 1023. Without a
// GameHandler they draw nothing.
//
// _Basic keeps the sprites within the view's height (no x culling) in two
// queues, upper half first; _Old takes every sprite.

#include <string>
#include <vector>

#include "battle/sim/Components.h"
#include "battle/sim/SpriteBatches.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"

namespace game {

// One update's drawing: instances in draw order (UV only; white), and slices.
struct SlicedSprites {
    std::vector<SpriteInstance> instances;
    std::vector<engine::Entity> entities;
    std::vector<SpriteDraw> slices;  // matIndex unused: one sheet for all
};

class AlternativeSpriteRenderer : public engine::System {
public:
    void onStart(engine::World& world) override;
    void update(engine::SystemContext& context) override;
    // What it drew in its last update.
    const SlicedSprites& sprites() const { return out_; }

protected:
    AlternativeSpriteRenderer(std::string name, bool culled)
        : engine::System(std::move(name)), culled_(culled) {}

private:
    struct Kept {
        engine::Entity entity;
        float y;
        Float4x4 matrix;
        Float4 uv;
    };
    static void ExchangeSort(std::vector<Kept>& sprites);
    void append(const std::vector<Kept>& sprites);

    bool culled_;
    SlicedSprites out_;
    engine::Query<const Position, const SpriteSheetAnimation_Data> sprites_;
    std::vector<Kept> upper_;
    std::vector<Kept> lower_;
};

class SpriteSheetRenderer_Basic final : public AlternativeSpriteRenderer {
public:
    SpriteSheetRenderer_Basic() : AlternativeSpriteRenderer("SpriteSheetRenderer_Basic", true) {}
};

class SpriteSheetRenderer_Old final : public AlternativeSpriteRenderer {
public:
    SpriteSheetRenderer_Old() : AlternativeSpriteRenderer("SpriteSheetRenderer_Old", false) {}
};

}  // namespace game
