#pragma once
// What the systems read of the hero each update: its place as the hero
// manager gives it (z = -1), or the origin while there is no hero manager.

#include "battle/services/IBattleHeroManager.h"
#include "engine/base/Math.h"

namespace game {

inline engine::Vec3 HeroPlace() {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    return hero ? hero->POS() : engine::Vec3{};
}

}  // namespace game
