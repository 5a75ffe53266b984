/*
 * Keeps one tint on the target graphic in step with two flags: setters and pointer events change a
 * flag, then call applyTint, which tests disabled before pressed and falls back to white.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      target_(other.target_),
      interactable_(other.interactable_) {}

void Selectable::remapRefs(const CloneMap& map) {
    map.remap(target_);
}

void Selectable::awake() {
    if (!target_) target_ = getComponent<Graphic>();
    applyTint();
}

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) pressed_ = false;
    applyTint();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to white before the swap, because applyTint reaches only the
    // current target.
    if (Graphic* old = target_.get()) old->setTint(Color::white());
    target_ = graphic;
    applyTint();
}

void Selectable::applyTint() {
    Graphic* g = target_.get();
    if (!g) return;
    g->setTint(!interactable_ ? kDisabledTint : pressed_ ? kPressedTint : Color::white());
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (!canBeUsed()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
    // No canBeUsed check here, so a press still ends if the widget was disabled meanwhile.
    pressed_ = false;
    applyTint();
}

void Selectable::onDisable() {
    pressed_ = false;
    applyTint();
}

}  // namespace engine
