/*
 * Applied once, at start, so effects added to the object later keep their own setting.
 */
#include "core/framework/RealParticleSystem.h"

#include "engine/gfx/ParticleEffect.h"

namespace game {

void RealParticleSystem::start() {
    for (engine::ParticleEffect* effect : getComponentsInChildren<engine::ParticleEffect>()) {
        effect->setUseUnscaledTime(true);
    }
}

}  // namespace game
