#pragma once
// Fits the camera to the screen's aspect: a screen narrower than 9:16 sees
// more (ratio above 1), a wider one less.

#include "engine/gfx/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class CameraFov : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    float localY = 23.73f;
    float size = 7.7f;  // the orthographic size at 9:16
    float ratio = 0;

    // The first live CameraFov made, or none.
    static CameraFov* instance() { return instance_.get(); }
    // The first CameraFov's ratio; from the current screen without one.
    static float Ratio();
    // 9:16 over the screen's aspect.
    static float RatioFor(int w, int h);

    void SetCameraFit();

protected:
    void awake() override;

private:
    static inline engine::Ref<CameraFov> instance_;
};

}  // namespace game
