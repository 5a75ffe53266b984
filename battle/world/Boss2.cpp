/*
 * Supplies the fan, the line angle and the pause that set this boss apart within the rush cycle of
 * its base class.
 */
#include "battle/world/Boss2.h"

#include "battle/services/ISpawner.h"

namespace game {

void Boss2::fire() {
    ISpawner* spawner = ISpawner::Instance();
    if (!spawner) return;
    for (int i = 0; i < static_cast<int>(angles.size()); ++i) {
        spawner->InsBoss2Bullet(bossPoint(), {0, 0, angles[static_cast<std::size_t>(i)]}, i, dmg);
    }
}

float Boss2::lineAngle() const {
    const float a1 = Angle(direction.xy());
    // With a1 = 30, a hero to the left gives 30, otherwise 330.
    return position().x > HeroPosition().x ? a1 : 360 - a1;
}

void Boss2::afterRush() {
    invoke("Attack", kRest, [this] { Attack(); });
}

}  // namespace game
