#pragma once
// Hero 6's storm: each call marks a point near the hero and strikes it a
// moment later.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace game {

class ElecLogic : public engine::Behaviour {
public:
    static constexpr int kStrikeKind = 999;
    static constexpr int kStrikeLv = 6;
    static constexpr float kStrikeRange = 0.8f;
    static constexpr float kRepelPower = 10;
    static constexpr float kScatter = 2;  // radius around the hero
    static constexpr float kStrikeDelay = 0.2f;
    static constexpr const char* kMarkFx = "Fx/FX_S006_atkend_2";

    engine::Vec3 pos;
    engine::World* entityManager = nullptr;

    void Init(engine::World& world);
    void insEntity();
};

}  // namespace game
