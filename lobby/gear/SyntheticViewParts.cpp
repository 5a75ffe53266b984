/*
 * Holds the merge helpers that don't depend on the card type, so they stay outside the template. A
 * press makes a flying copy in the layer, and Fly or FlyOver moves it and reports its arrival
 * through an optional callback.
 */
#include "lobby/gear/SyntheticViewBase.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace game {

engine::SceneObject& SyntheticViewParts::FlyingCopy(engine::SceneObject& card, engine::Transform& layer) {
    // The card's look only: its parts are copied, its behaviour and press are not.
    engine::SceneObject& copy =
        engine::widgets::object(card.name() + "(Flying)", layer, {}, {kFlyingSize, kFlyingSize});
    for (int i = 0; i < card.transform().childCount(); ++i) {
        engine::SceneObject& part = card.transform().child(i)->sceneObject();
        if (part.activeSelf()) part.clone(&copy.transform());
    }
    // World position, because the card and the copy have different parents.
    copy.transform().setPosition(card.transform().position());
    auto& canvas = copy.addComponent<engine::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(kFlyingOrder);
    // The copy passes over the list and must not catch presses meant for the cards below.
    for (engine::Image* image : copy.getComponentsInChildren<engine::Image>()) image->setRaycastTarget(false);
    return copy;
}

engine::Tween SyntheticViewParts::Fly(engine::Transform& object, engine::Vec3 to,
                                      std::function<void()> arrived) {
    return engine::tween::moveLocal(object, to, kFlySeconds).onComplete([arrived = std::move(arrived)] {
        if (arrived) arrived();
    });
}

engine::Tween SyntheticViewParts::FlyOver(engine::Transform& object, const engine::Transform& target,
                                          std::function<void()> arrived) {
    // The target's position is read once, here, so a target that moves later is not followed.
    return engine::tween::move(object, target.position(), kFlySeconds)
        .onComplete([arrived = std::move(arrived)] {
            if (arrived) arrived();
        });
}

const static_upgrade_data* SyntheticViewParts::UpgradeRow(int slot, int quality) {
    const int key = TabGet::Get_static_upgrade_data_ORDERID(slot, quality);
    // A key of 0 means the slot and quality have no row, so the table is not asked.
    const static_upgrade_data* up = key != 0 ? static_upgrade_data::GetTable(key, false) : nullptr;
    if (!up) engine::Log::error("merge: no static_upgrade_data row for quality " + std::to_string(quality));
    return up;
}

// A `second` of 0 means no second material: (5, 7, 0) gives "[5,7]" and (5, 7, 9) gives "[5,7,9]".
std::string SyntheticViewParts::MergeIds(int main, int first, int second) {
    std::string ids = "[" + std::to_string(main) + "," + std::to_string(first);
    if (second != 0) ids += "," + std::to_string(second);
    return ids + "]";
}

}  // namespace game
