#pragma once
// The hero's position as the battle systems read it once per update: x and y
// of the hero object, z = -1; the origin (z = -1) without a hero manager.

#include "battle/services/IBattleHeroManager.h"
#include "engine/base/Math.h"

namespace game {

inline constexpr float kHeroDepth = -1;

inline engine::Vec3 HeroPoint() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{0, 0, kHeroDepth};
}

}  // namespace game
