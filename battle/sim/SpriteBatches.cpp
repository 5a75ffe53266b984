/*
 * Turns a frame's sprites into one instance array and a list of draws over ranges of it. begin()
 * empties the buffers, add() drops sprites outside the view and notes the band of the rest, and
 * finish() orders them by band and then gathers them by material. finish() appends to the draws,
 * so each call needs its own begin(). The spans handed out refer to these buffers and do not
 * outlast the next frame's rebuild.
 */
#include "battle/sim/SpriteBatches.h"

#include <algorithm>
#include <string>

#include "core/common/GameDebug.h"
#include "engine/base/ReserveWithRoom.h"

namespace game {

namespace {

constexpr float kMargin = 0.1f;      // of the view's half size, on each side
constexpr float kBandHeight = 0.1f;  // of the view's half height

}  // namespace

SpriteView SpriteView::Of(engine::Vec2 center, float aspect, float orthographicSize) {
    const float h = orthographicSize;
    const float w = aspect * h;
    SpriteView view;
    view.xMin = center.x - w - w * kMargin;
    view.xMax = center.x + w + w * kMargin;
    view.yBottom = center.y - h - h * kMargin;
    view.yTop[0] = center.y + h + h * kMargin;
    // Lower bands are measured from the view's own top, so band 0 also takes the margin. With
    // centre 0 and half height 10, the tops are 11, 9, 8 and so on down to -9, and band 19 runs
    // from there to the bottom at -11.
    for (int k = 1; k < kBands; ++k) view.yTop[k] = center.y + h - static_cast<float>(k) * h * kBandHeight;
    return view;
}

int SpriteView::band(float y) const {
    // The tops fall as k grows, so searching from the lowest band finds the right one first. A y
    // equal to a band's top belongs to the band above.
    for (int k = kBands - 1; k >= 1; --k) {
        if (y < yTop[k]) return k;
    }
    return 0;
}

void SpriteBatches::begin(const SpriteView& view, bool logSplits) {
    view_ = view;
    logSplits_ = logSplits;
    kept_.clear();
    bandOf_.clear();
    instances_.clear();
    entities_.clear();
    draws_.clear();
}

void SpriteBatches::add(engine::Entity entity, engine::Vec3 position, const Float4x4& matrix,
                        const Float4& uv, int matIndex, engine::Color color) {
    // finish() uses matIndex as an array index, so a negative one must be dropped here.
    if (matIndex < 0 || !view_.contains(position.x, position.y)) return;
    kept_.push_back({entity, position, matrix, uv, matIndex, color});
    bandOf_.push_back(static_cast<std::uint8_t>(view_.band(position.y)));
}

void SpriteBatches::finish() {
    const std::uint32_t n = static_cast<std::uint32_t>(kept_.size());
    if (n == 0) return;
    // Band by band, each in the order kept (a counting sort: no comparisons).
    std::array<std::uint32_t, SpriteView::kBands + 1> bandStart{};
    // Counts go one slot up so that the running sum leaves each band's start in its own slot.
    // Bands {2, 0, 2} give band 0 start 0 and band 2 start 1, and banded_ becomes {1, 0, 2}.
    for (const std::uint8_t band : bandOf_) ++bandStart[band + 1u];
    for (int k = 0; k < SpriteView::kBands; ++k) bandStart[k + 1u] += bandStart[static_cast<std::size_t>(k)];
    engine::reserveWithRoom(banded_, n);
    banded_.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) banded_[bandStart[bandOf_[i]]++] = i;

    // Material groups in the order their material first appears.
    for (int& group : groupOfMaterial_) group = -1;
    groupMaterial_.clear();
    groupStart_.clear();
    for (const std::uint32_t i : banded_) {
        const auto material = static_cast<std::size_t>(kept_[i].matIndex);
        if (material >= groupOfMaterial_.size()) groupOfMaterial_.resize(material + 1, -1);
        if (groupOfMaterial_[material] < 0) {
            groupOfMaterial_[material] = static_cast<int>(groupMaterial_.size());
            groupMaterial_.push_back(kept_[i].matIndex);
            groupStart_.push_back(0);
        }
        // groupStart_ holds counts here, then each group's first slot, and in the last loop the
        // next free slot.
        ++groupStart_[static_cast<std::size_t>(groupOfMaterial_[material])];
    }
    std::uint32_t first = 0;
    for (std::size_t g = 0; g < groupStart_.size(); ++g) {
        const std::uint32_t count = groupStart_[g];
        groupStart_[g] = first;
        if (count > kDrawLimit && logSplits_) logSplit(count);
        // A group of 2500 becomes draws of 1023, 1023 and 454.
        for (std::uint32_t from = 0; from < count; from += kDrawLimit) {
            draws_.push_back({groupMaterial_[g], first + from, std::min(kDrawLimit, count - from)});
        }
        first += count;
    }
    engine::reserveWithRoom(instances_, n);
    engine::reserveWithRoom(entities_, n);
    instances_.resize(n);
    entities_.resize(n);
    for (const std::uint32_t i : banded_) {
        const RenderData& sprite = kept_[i];
        const auto group =
            static_cast<std::size_t>(groupOfMaterial_[static_cast<std::size_t>(sprite.matIndex)]);
        // Band order survives only within a material: a sprite in a low band can come before one
        // in a higher band if its material appeared first.
        const std::uint32_t slot = groupStart_[group]++;
        instances_[slot] = {sprite.matrix, sprite.uv, sprite.color};
        entities_[slot] = sprite.entity;
    }
}

void SpriteBatches::logSplit(std::uint32_t count) const {
    if (!GameDebug::showLog()) return;
    const std::uint32_t full = count / kDrawLimit;
    GameDebug::LogShowy("开始进行大规模拆分", LogKind::MainThread);
    GameDebug::LogShowy("总共需要渲染个数" + std::to_string(count), LogKind::MainThread);
    GameDebug::LogShowy("渲染1023几次  " + std::to_string(full), LogKind::MainThread);
    GameDebug::LogShowy("剩余个数  " + std::to_string(count - full * kDrawLimit), LogKind::MainThread);
}

}  // namespace game
