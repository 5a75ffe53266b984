/*
 * Alternates two attacks on one repeating timer set up in Init. Attack picks the kind by whether
 * attackTimes is even or odd; the odd one starts a second timer that calls InsOneBullet until the
 * salvo is full. Both kinds hand over to onAttackFinish when their last animation ends.
 */
#include "battle/world/Boss1.h"

#include "battle/services/ISpawner.h"

namespace game {

void Boss1::Init(int hp_, int dmg_, float spd_, engine::Entity entity_, engine::World& world) {
    BossBase::Init(hp_, dmg_, spd_, entity_, world);
    invokeRepeating("Attack", kFirstAttack, attackDist, [this] { Attack(); });
    playAni(kMove, true);
}

void Boss1::Attack() {
    if (isDead) return;
    if (attackTimes % 2 != 0) {
        times = 0;
        invokeRepeating("InsOneBullet", 0, kSalvoPeriod, [this] { InsOneBullet(); });
    } else {
        playAni(kAttackAni, false, [this] { onAttackFinish(); });
        if (ISpawner* spawner = ISpawner::Instance()) {
            for (int i = 0; i < static_cast<int>(angles.size()); ++i) {
                spawner->InsBoss1Bullet(bossPoint(), {0, 0, angles[static_cast<std::size_t>(i)]}, i, dmg);
            }
        }
    }
    ++attackTimes;
}

void Boss1::InsOneBullet() {
    if (isDead) return;
    PlaySound(kShotSound);
    const std::shared_ptr<engine::TrackEntry> shot = playAni(kAttackAni, false);
    // Angle 0 with index 1 matches the middle bullet of the fan.
    if (ISpawner* spawner = ISpawner::Instance()) spawner->InsBoss1Bullet(bossPoint(), {0, 0, 0}, 1, dmg);
    // Shots come at 0, 0.3 and so on up to 1.5 s; the sixth makes times 6, stops the timer and
    // waits for its own animation.
    if (++times < kSalvoShots) return;
    cancelInvoke("InsOneBullet");
    whenComplete(shot, [this] { onAttackFinish(); });
    times = 0;
}

}  // namespace game
