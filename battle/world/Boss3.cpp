/*
 * Fires one shot per call and steps through the angle cycle, which carries on from one aim to the
 * next.
 */
#include "battle/world/Boss3.h"

#include "battle/services/ISpawner.h"

namespace game {

void Boss3::fire() {
    PlaySound(kShotSound);
    if (ISpawner* spawner = ISpawner::Instance()) {
        spawner->InsBoss3Bullet(bossPoint(), {0, 0, angles[static_cast<std::size_t>(times)]}, times, dmg);
    }
    times = (times + 1) % static_cast<int>(angles.size());
}

}  // namespace game
