/*
 * Turns the animated sprites into one list ordered by falling y and cuts it into slices small
 * enough for a draw. Each update sorts the kept sprites in two queues, appends them to the output
 * one after the other, then slices the result. The culled_ flag, fixed by the subclass, decides
 * whether the view limits the choice.
 */
#include "battle/sim/SpriteSheetRendererAlternatives.h"

#include <algorithm>
#include <utility>

#include "battle/sim/GameHandler.h"
#include "engine/ecs/SystemContext.h"
#include "engine/gfx/Camera.h"

namespace game {

void AlternativeSpriteRenderer::onStart(engine::World& world) {
    sprites_ = engine::Query<const Position, const SpriteSheetAnimation_Data>(world);
}

void AlternativeSpriteRenderer::update(engine::SystemContext&) {
    // Cleared before the early returns, so an update that draws nothing leaves no sprites of the
    // previous one behind.
    out_.instances.clear();
    out_.entities.clear();
    out_.slices.clear();
    if (!GameHandler::GetInstance()) return;
    const engine::Camera* camera = engine::Camera::main();
    // Only culling needs a camera; the unculled variant goes on with a default view that its
    // result does not depend on.
    if (culled_ && !camera) return;
    const engine::OrthographicCamera view = camera ? camera->view() : engine::OrthographicCamera{};
    const float cy = view.center.y;
    const float h = view.orthographicSize;
    upper_.clear();
    lower_.clear();
    sprites_.forEach([&](engine::Entity entity, std::uint32_t, const Position& position,
                         const SpriteSheetAnimation_Data& sprite) {
        const float y = position.Value.y;
        // Both bounds are exclusive: a centre of 2 and a half height of 5 keep y between -3 and 7.
        // A sprite exactly at the centre goes to the upper queue.
        if (culled_ && !(cy - h < y && y < cy + h)) return;
        (culled_ && y < cy ? lower_ : upper_).push_back({entity, y, sprite.matrix, sprite.uv});
    });
    // Every y in the upper queue is at least that of the lower one, so two sorted queues joined in
    // this order are sorted as a whole. Unculled, the lower queue is empty.
    ExchangeSort(upper_);
    ExchangeSort(lower_);
    append(upper_);
    append(lower_);
    const auto n = static_cast<std::uint32_t>(out_.instances.size());
    // The last slice takes the remainder: 2500 sprites give slices of 1023, 1023 and 454.
    for (std::uint32_t first = 0; first < n; first += SpriteBatches::kDrawLimit) {
        out_.slices.push_back({0, first, std::min(SpriteBatches::kDrawLimit, n - first)});
    }
}

// Descending y: for every i and every j > i, swap when i lies below j.
void AlternativeSpriteRenderer::ExchangeSort(std::vector<Kept>& sprites) {
    // The work grows with the square of the count: 1000 sprites take 499500 comparisons. Sprites
    // of equal y may change places among themselves.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            if (sprites[i].y < sprites[j].y) std::swap(sprites[i], sprites[j]);
        }
    }
}

void AlternativeSpriteRenderer::append(const std::vector<Kept>& sprites) {
    for (const Kept& sprite : sprites) {
        // Pushed in pairs, so the same index finds a sprite's instance and its entity.
        out_.instances.push_back({sprite.matrix, sprite.uv, engine::Color::white()});
        out_.entities.push_back(sprite.entity);
    }
}

}  // namespace game
