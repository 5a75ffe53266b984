/*
 * Turns a damage number into sprite entities by queuing instantiate and add commands. insText and
 * insBossText both go through WriteDigits with their own step and depth, and insText adds a crit
 * mark when asked. DigitSprite sets a digit's look on top of BlankSprite. The caller's id goes
 * unchanged into each queued command.
 */
#include "battle/sim/DamageDigits.h"

#include <string>

namespace game {

namespace {

constexpr int kDigitCells = 12;
constexpr float kDigitFrameCD = 2;
constexpr int kDigitMaterial = 1;
constexpr float kEnemyDigitStep = 0.1f;
constexpr float kEnemyDigitDepth = -99;
constexpr float kBossDigitStep = 0.15f;
constexpr float kBossDigitDepth = 1;
constexpr float kCritMarkOffset = 0.1f;

SpriteSheetAnimation_Data DigitSprite(int digit, engine::Color color) {
    SpriteSheetAnimation_Data sprite = BlankSprite();
    sprite.currentFrame = 1;
    sprite.frameCount = 1;
    sprite.frameTimerCD = kDigitFrameCD;
    sprite.UvGrid_X = kDigitCells;
    sprite.UvGrid_Y = 1;
    sprite.flip = 1;
    // The sheet is one row of 12 cells, so the digit itself is the column: 7 starts at cell 7.
    sprite.beginXIndex = digit;
    sprite.firstKey = true;
    sprite.matIndex = kDigitMaterial;
    sprite.color = color;
    return sprite;
}

void WriteDigits(int dmg, engine::CommandWriter& ecb, std::uint32_t id, Entity digitTemplate,
                 engine::Vec3 pos, engine::Color color, float step, float depth) {
    const std::string text = std::to_string(dmg);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A minus sign draws nothing but keeps its slot: -5 gives one digit 5, placed one step
        // right of pos.
        if (text[k] < '0' || text[k] > '9') continue;
        const Entity digit = ecb.instantiate(id, digitTemplate);
        ecb.add(id, digit, Position{{pos.x + static_cast<float>(k) * step, pos.y, depth}});
        ecb.add(id, digit, DigitSprite(text[k] - '0', color));
    }
}

}  // namespace

SpriteSheetAnimation_Data BlankSprite() {
    SpriteSheetAnimation_Data sprite;
    // The struct's own defaults for these fields are 1, so they have to be cleared one by one.
    sprite.frameCount = 0;
    sprite.UvGrid_X = 0;
    sprite.UvGrid_Y = 0;
    sprite.flip = 0;
    sprite.scaleX = 0;
    sprite.scaleY = 0;
    sprite.color = engine::Color::white();
    sprite.mQuaternion = Quaternion::identity();
    return sprite;
}

void insText(int dmg, engine::CommandWriter& ecb, std::uint32_t id, Entity textEntity, Entity critEntity,
             engine::Vec3 pos, engine::Color color, bool isCrit) {
    WriteDigits(dmg, ecb, id, textEntity, pos, color, kEnemyDigitStep, kEnemyDigitDepth);
    if (!isCrit) return;
    const Entity mark = ecb.instantiate(id, critEntity);
    ecb.add(id, mark, Position{{pos.x + kCritMarkOffset, pos.y + kCritMarkOffset, 0}});
    // Zero scale is where CritSystem starts growing the mark; at 0.5 or more the growth would be
    // skipped.
    ecb.add(id, mark, Scale{{0, 0, 0}});
}

void insBossText(int dmg, engine::CommandWriter& ecb, std::uint32_t id, Entity entity, engine::Vec3 pos,
                 engine::Color color) {
    WriteDigits(dmg, ecb, id, entity, pos, color, kBossDigitStep, kBossDigitDepth);
}

}  // namespace game
