/*
 * Plays explosions from the inherited pool. The item must be added in awake, because
 * ObjectPooler's start makes the copies from itemsToPool.
 */
#include "core/framework/FXManager.h"

#include "engine/scene/Transform.h"

namespace game {

void FXManager::awake() {
    if (FXManager* live = instance_.get(); live && live != this) {
        engine::destroy(sceneObject());
        return;
    }
    instance_ = this;
    if (!explosionPrefab.empty()) itemsToPool.push_back({explosionPrefab, poolSize, true});
}

void FXManager::CreateExplosion(engine::Vec3 pos) {
    engine::SceneObject* explosion = GetPooledObject(explosionTag);
    if (!explosion) return;
    explosion->setActive(false);
    // Moved while inactive, so the effect restarts at `pos` and not where it last played.
    explosion->transform().setPosition(pos);
    explosion->setActive(true);
}

}  // namespace game
