/*
 * Steps each sprite's sheet animation by the update's time and rebuilds its UV rectangle and
 * drawing matrix. The job calls Advance and then Matrix per sprite; the frame clock lives in the
 * sprite's own data, so sprites can be handled in parallel. When no step is due, Advance leaves
 * the UV as it was, while the matrix is rebuilt each update to follow the position.
 */
#include "battle/sim/SpriteSheetAnimation_Animate.h"

#include <algorithm>
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// The frame clock counts hundredths of a second, so a frameTimerCD of 10 means 0.1 s.
constexpr float kHundredths = 100;

// Sheets of no cells or animations of no frames would divide by zero: they
// count as one.
int AtLeastOne(int value) {
    return std::max(value, 1);
}

struct AnimateInput {
    float dt = 0;
};

class Animate final : public engine::System {
public:
    Animate() : engine::System("SpriteSheetAnimation_Animate") {}

    void onStart(engine::World& world) override {
        sprites_ = engine::Query<SpriteSheetAnimation_Data, const Position>(world);
    }

    void update(engine::SystemContext& context) override {
        context.parallelFor(sprites_, AnimateInput{context.deltaTime()},
                            [](const AnimateInput& input, engine::CommandWriter&, engine::Entity,
                               std::uint32_t, SpriteSheetAnimation_Data& sprite, const Position& position) {
                                SpriteSheetAnimation::Advance(sprite, input.dt);
                                sprite.matrix = SpriteSheetAnimation::Matrix(
                                    position.Value, sprite.mQuaternion, {sprite.scaleX, sprite.scaleY});
                            });
    }

private:
    engine::Query<SpriteSheetAnimation_Data, const Position> sprites_;
};

}  // namespace

Float4 SpriteSheetAnimation::CellUv(const SpriteSheetAnimation_Data& sprite, int column, int rowStep) {
    const float columns = static_cast<float>(AtLeastOne(sprite.UvGrid_X));
    const float rows = static_cast<float>(AtLeastOne(sprite.UvGrid_Y));
    const float flip = static_cast<float>(sprite.flip);
    // Mirroring makes the width negative, so the offset starts at the cell's right edge. Column 1
    // of 4 with flip -1 gives width -0.25 and offset 0.5, which covers 0.5 back to 0.25.
    return {flip / columns, 1 / rows,
            static_cast<float>(column) / columns + (sprite.flip == -1 ? 1 / columns : 0),
            -static_cast<float>(rowStep + sprite.beginYIndex) / rows};
}

void SpriteSheetAnimation::Advance(SpriteSheetAnimation_Data& sprite, float dt) {
    const int columns = AtLeastOne(sprite.UvGrid_X);
    const int frames = AtLeastOne(sprite.frameCount);
    // A single frame bypasses the clock: the cell is rewritten each update, and aniFinish is not
    // set even for a one-time sprite.
    if (frames == 1) {
        const int column = sprite.beginXIndex % columns;
        const int rowStep =
            sprite.beginXIndex < columns ? 1 : (sprite.isOneTime ? AtLeastOne(sprite.UvGrid_Y) + 1 : 2);
        sprite.uv = CellUv(sprite, column, rowStep);
        return;
    }
    sprite.frameTimer += dt * kHundredths;
    if (sprite.frameTimer < sprite.frameTimer2 || (sprite.isOneTime && sprite.aniFinish)) return;
    // One step per update at most, whatever the period.
    sprite.frameTimer2 = sprite.frameTimer + sprite.frameTimerCD;
    // firstKey makes the first step show frame 0; without it the animation would begin at the
    // frame after currentFrame.
    const int next = sprite.firstKey ? 0 : sprite.currentFrame + 1;
    sprite.firstKey = false;
    sprite.currentFrame = next % frames;
    if (sprite.currentFrame == frames - 1) {
        if (sprite.isOneTime) sprite.aniFinish = true;
        // Restarting the clock on the last frame keeps a looping timer from growing without end,
        // and that frame still lasts a full period.
        sprite.frameTimer = 0;
        sprite.frameTimer2 = sprite.frameTimerCD;
    }
    const int cell = sprite.beginXIndex + sprite.currentFrame;
    const int column = cell % columns;
    // With 4 columns, cell 9 is column 1. Starting from cell 0, readAll gives row step 3; without
    // it a cell past the first row gets row step 2, however far past it is.
    const int rowStep = 1 + (sprite.readAll ? sprite.currentFrame / columns : (cell >= columns ? 1 : 0));
    sprite.uv = CellUv(sprite, column, rowStep);
}

// The formula expects q to have unit length. A half turn about z (z = 1, w = 0) gives a first
// column of (-scale.x, 0, 0).
Float4x4 SpriteSheetAnimation::Matrix(engine::Vec3 position, const Quaternion& q, engine::Vec2 scale) {
    // Column-major rotation of q, columns scaled by (scale.x, scale.y, 1).
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // clang-format off
    return {(1 - 2 * (yy + zz)) * scale.x, 2 * (xy + wz) * scale.x, 2 * (xz - wy) * scale.x, 0,
            2 * (xy - wz) * scale.y, (1 - 2 * (xx + zz)) * scale.y, 2 * (yz + wx) * scale.y, 0,
            2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0,
            position.x, position.y, 0, 1};
    // clang-format on
}

std::unique_ptr<engine::System> MakeSpriteSheetAnimation_Animate() {
    return std::make_unique<Animate>();
}

}  // namespace game
