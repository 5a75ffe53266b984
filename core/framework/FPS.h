#pragma once
// Frames per second over half-second windows of real time, shown as "FPS:"
// and two decimals in a text of the scene.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class FPS : public engine::Behaviour {
public:
    static inline float f_Fps = 0;
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0;
    int i_Frames = 0;
    engine::Ref<engine::Text> fpsText;  // set with the scene

    // "FPS:" and the value with two decimals.
    static std::string Format(float fps);

protected:
    void update() override;
    void lateUpdate() override;
};

}  // namespace game
