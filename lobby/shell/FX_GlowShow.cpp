/*
 * Copies the own active flag of obj to BineObj each frame, calling setActive only when the two
 * differ.
 */
#include "lobby/shell/FX_GlowShow.h"

#include "engine/scene/SceneObject.h"

namespace game {

void FX_GlowShow::update() {
    engine::SceneObject* glow = BineObj.get();
    const engine::SceneObject* decorated = obj.get();
    if (!glow || !decorated) return;
    const bool shown = decorated->activeSelf();
    if (glow->activeSelf() != shown) glow->setActive(shown);
}

}  // namespace game
