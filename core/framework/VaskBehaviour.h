#pragma once
// Behaviour base of the game's framework: on creation it caches its transform,
// then looks up sibling components (GetComp) and registers its listeners
// (AddListener). Subclasses that override awake() call VaskBehaviour::awake().

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class VaskBehaviour : public engine::Behaviour {
public:
    // Own transform, set on creation; it lives as long as this component.
    engine::Transform* mTrans = nullptr;

protected:
    void awake() override {
        mTrans = &transform();
        GetComp();
        AddListener();
    }
    virtual void AddListener() {}
    virtual void GetComp() {}
};

}  // namespace game
