#pragma once
// Keeps a widget's alpha at that of another, so a caption fades with its plate.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
}

namespace game {

class AlphaFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> source;

protected:
    void start() override { Follow(); }
    void lateUpdate() override { Follow(); }

private:
    void Follow();
};

}  // namespace game
