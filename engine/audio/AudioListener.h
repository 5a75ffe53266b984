#pragma once
// The ears of the scene (on the main camera). While the scene has listeners
// and none of them is enabled and active, nothing is heard: effects are not
// played and music runs on silently. A scene without any listener hears
// everything, so headless runs need none.

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool counted_;  // counted among the enabled listeners
};

}  // namespace engine
