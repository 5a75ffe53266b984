/*
 * Chains one tween per path point: when a move ends, its callback advances Index and calls Move
 * again, so an empty list starts nothing.
 */
#include "lobby/shell/BaseViewRoleMove.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void BaseViewRoleMove::start() {
    Index = 0;
    if (!moveDatas.empty()) Move(moveDatas.front().movePos);
}

void BaseViewRoleMove::Move(engine::Vec2 pos) {
    if (moveDatas.empty()) return;
    engine::tween::moveLocal(transform(), {pos.x, pos.y, 0},
                             moveDatas[static_cast<std::size_t>(Index)].TimeSpeed)
        .onComplete([self = engine::Ref<BaseViewRoleMove>(this)] {
            BaseViewRoleMove* walker = self.get();
            if (!walker) return;
            ++walker->Index;
            if (walker->Index >= static_cast<int>(walker->moveDatas.size())) {
                // With three points Index goes from 2 to 3 and wraps to 0; the figure jumps to the
                // first point, then tweens to where it already stands.
                walker->Index = 0;
                const engine::Vec2 first = walker->moveDatas.front().movePos;
                walker->transform().setLocalPosition({first.x, first.y, 0});
            }
            walker->Move(walker->moveDatas[static_cast<std::size_t>(walker->Index)].movePos);
        });
}

}  // namespace game
