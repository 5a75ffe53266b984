#pragma once
// Base of pressable widgets: interactable or not, and a target graphic that
// is tinted while pressed or disabled (the colour itself is left alone).

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);
    bool pressed() const { return pressed_; }

    // Active in the hierarchy, enabled and interactable.
    bool canBeUsed() const { return interactable_ && isActiveAndEnabled(); }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

    void remapRefs(const CloneMap& map) override;

protected:
    Selectable() = default;
    // Not pressed, whatever the original is.
    Selectable(const Selectable& other);
    void awake() override;
    void onDisable() override;
    void applyTint();

private:
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
