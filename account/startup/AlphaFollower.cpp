/*
 * Copies the source's alpha to the widget and leaves its other colour channels alone; without both
 * graphics it does nothing.
 */
#include "account/startup/AlphaFollower.h"

#include "engine/ui/Graphic.h"

namespace game {

void AlphaFollower::Follow() {
    const engine::Graphic* from = source.get();
    engine::Graphic* self = getComponent<engine::Graphic>();
    if (!from || !self) return;
    self->setColor(self->color().withAlpha(from->color().a));
}

}  // namespace game
