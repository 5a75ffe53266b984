/*
 * Plays one reward icon's pop as three chained scale tweens and returns the sequence, so callers
 * can wait on it or pass a callback.
 */
#include "lobby/shell/RewardReveal.h"

#include "core/audio/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

engine::Sequence RewardReveal::Pop(engine::Transform& icon, std::function<void()> done, bool unscaled) {
    namespace tween = engine::tween;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kPopSound);
    icon.sceneObject().setActive(true);
    // The first tween starts from this scale, and the three steps together last 0.12 s.
    icon.setLocalScale({kStartScale, kStartScale, kStartScale});
    return tween::sequence()
        .append(tween::scale(icon, kDipScale, kDipSeconds))
        .append(tween::scale(icon, kBounceScale, kBounceSeconds))
        .append(tween::scale(icon, 1.0f, kRestSeconds))
        .setUnscaled(unscaled)
        .setTarget(icon)
        .onComplete([done = std::move(done)] {
            if (done) done();
        });
}

}  // namespace game
