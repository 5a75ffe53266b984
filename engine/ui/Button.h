#pragma once
// A pressable widget with click listeners. A click needs the button to be
// active, enabled and interactable when it is released. A copy (clone) has
// no listeners: they are wiring made in code, made again for the copy.

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : Selectable(other), PointerClickHandler(other) {}
    Component* cloneInto(SceneObject& copy) const override;

    Signal<>& onClick() { return onClick_; }

    // Calls the listeners as a tap would; false (nothing called) when the
    // button cannot be used.
    bool click();

    void onPointerClick(const PointerEventData& event) override;

private:
    Signal<> onClick_;
};

// A check box or switch: each click flips isOn and tells the listeners.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other)
        : Selectable(other), PointerClickHandler(other), graphic_(other.graphic_), isOn_(other.isOn_) {}
    Component* cloneInto(SceneObject& copy) const override;
    void remapRefs(const CloneMap& map) override;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Signal<bool>& onValueChanged() { return onValueChanged_; }

    // Shown while on (its alpha), e.g. a check mark.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    bool click();
    void onPointerClick(const PointerEventData& event) override;

protected:
    void awake() override;

private:
    void showState();

    Signal<bool> onValueChanged_;
    Ref<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine
