#pragma once
// Shows a glow exactly while the object it decorates is shown.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class FX_GlowShow : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> obj;
    engine::Ref<engine::SceneObject> BineObj;

protected:
    void update() override;
};

}  // namespace game
