#pragma once
// A frame-rate readout at the top left, in red: "FPS:" and the whole frames
// per second of the smoothed real frame time. Its text sits on an overlay
// canvas of its own, over every screen.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class FPSDisplay : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kSmoothing = 0.1f;
    static constexpr int kOverlayOrder = 10000;

    float deltaTime = 0;  // smoothed real frame time

    // "FPS:" and truncate(1 / deltaTime); 0 before the first frame.
    static std::string Format(float smoothedDelta);

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::SceneObject> overlay_;
};

}  // namespace game
