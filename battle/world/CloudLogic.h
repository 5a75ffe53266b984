#pragma once
// Hero 6's thunder cloud: drifts the way the stick pointed and strikes the
// ground under it (its shadow, child "yinzi") at a steady beat until it goes.

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class CloudLogic : public engine::Behaviour {
public:
    static constexpr int kWeaponId = 106;
    static constexpr int kStrikeKind = 999;
    static constexpr float kStrikeRange = 0.8f;
    static constexpr float kDrift = 4;  // units along the direction over the cloud's time
    static constexpr float kDriftSeconds = 6;
    static constexpr float kDriftSecondsMax = 3;
    static constexpr float kHoverSecondsMax = 3;  // at level 6, after the drift
    static constexpr float kStrikeGapMax = 0.25f;
    static constexpr float kStrikeDelay = 0.7f;
    static constexpr const char* kShadowChild = "yinzi";
    static constexpr const char* kBoltFx = "Fx/shandian_X2";

    engine::World* entityManager = nullptr;
    float passTime = 0;
    int weaponLv = 1;
    float wave = 0;
    int maxWave = 0;
    float distTime = 0.5f;
    engine::Ref<engine::Transform> shadowTrans;
    bool work = true;

    void Init(engine::Vec3 dire, int lv, engine::World& world);
    void insThunrd();
    void insEntity();

protected:
    void update() override;
};

}  // namespace game
