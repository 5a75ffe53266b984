#pragma once
// Writes the damage digits of a hit (one sprite entity per decimal digit, left
// to right from the target's point) and, for a crit on an enemy, the crit
// mark. Everything goes through the command buffer: the digits appear from
// the next frame. TextSystem and CritSystem animate and remove them.

#include <cstdint>

#include "battle/sim/Components.h"
#include "engine/base/Math.h"
#include "engine/ecs/CommandBuffer.h"

namespace game {

// Sprite data with every field 0 or false, a white colour and no rotation.
SpriteSheetAnimation_Data BlankSprite();

// Digits above an enemy at (x + k x 0.1, y, -99); a crit mark at (x + 0.1, y + 0.1, 0).
void insText(int dmg, engine::CommandWriter& ecb, std::uint32_t id, Entity textEntity, Entity critEntity,
             engine::Vec3 pos, engine::Color color, bool isCrit);
// Digits on a boss at (x + k x 0.15, y, 1); pos is already the random point near the boss.
void insBossText(int dmg, engine::CommandWriter& ecb, std::uint32_t id, Entity entity, engine::Vec3 pos,
                 engine::Color color);

}  // namespace game
