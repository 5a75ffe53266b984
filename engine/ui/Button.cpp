/*
 * Turns pointer clicks into listener calls for a push button and a two-state switch. In both,
 * onPointerClick() goes through click(), so taps and calls from code pass the same canBeUsed()
 * test.
 */
#include "engine/ui/Button.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component* Button::cloneInto(SceneObject& copy) const {
    return cloneAs(*this, copy);
}

Component* Toggle::cloneInto(SceneObject& copy) const {
    return cloneAs(*this, copy);
}

void Toggle::remapRefs(const CloneMap& map) {
    Selectable::remapRefs(map);
    map.remap(graphic_);
}

bool Button::click() {
    if (!canBeUsed()) return false;
    onClick_.invoke();
    return true;
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

void Toggle::awake() {
    Selectable::awake();
    showState();
}

void Toggle::setIsOn(bool on) {
    // Stops a listener that sets the same value again from recursing, since isOn_ is already
    // updated when listeners run.
    if (on == isOn_) return;
    isOn_ = on;
    showState();
    onValueChanged_.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    showState();
}

void Toggle::showState() {
    // Alpha hides the graphic while its object stays active.
    if (Graphic* g = graphic_.get()) g->setCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

bool Toggle::click() {
    if (!canBeUsed()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::onPointerClick(const PointerEventData&) {
    click();
}

}  // namespace engine
