#pragma once
// One of hero 3's twelve drones: hovers by the hero, follows it when it moves
// away, and shoots the nearest enemy in reach; during the hero's skill it
// circles the hero. Shots are effects that fly to the target and leave a
// short-lived damage entity where they land.

#include <array>
#include <string>

#include "battle/world/HeroShots.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

struct static_weapon_attribute;

class PlaneBase : public engine::Behaviour {
public:
    static constexpr int kWeaponId = 103;
    static constexpr int kHitKind = 999;
    static constexpr int kWeaponRow = 17;  // the drones' fire rate
    static constexpr float kHitRange = 0.3f;
    static constexpr float kFollowDistance = 2;
    static constexpr float kRoundRadius = 1;
    static constexpr float kRoundSpeed = 0.5f;  // per second of frame time, per round() call
    static constexpr float kRoundPeriod = 0.01f;
    static constexpr float kShotSpeed = 12;
    static constexpr const char* kRedShot = "FX_feixing_hong";
    static constexpr const char* kYellowShot = "FX_feixing_huang";
    static constexpr const char* kPointFx = "Fx/FX_feixing_point";

    engine::Ref<engine::Transform> target;  // the hero, the drone's parent in the hero's template
    engine::Vec3 offset;                    // from the hero
    engine::TweenHandle floatingTC, targetTC;
    bool isMoving = false;
    engine::Entity targetEntity;
    engine::Vec3 targetPos;
    std::array<engine::Vec3, 4> groupPoints{};
    int curFireIndex = 0;
    float RotOffset = 0.1f;
    bool init = false;
    bool isRoundAttack = false;
    int id = 0;
    std::string fxName = kRedShot;
    int dmg = 85;
    int count = 4;
    const static_weapon_attribute* tab = nullptr;
    int lv = 1;
    float fireRate = 0.5f;
    engine::World* entityManager = nullptr;
    float checkArea = 2;
    engine::Vec2 TargetEntityPos = kNoTargetPos;

    void LaunchPlane(int planeId, int level, engine::World& world);
    void FollowTarget();
    void FindNearestTarget();
    void fire();
    void ChangeAttackDist();
    void ARoundFire(bool isMaxLv, int index);
    void StopAroundFire();
    void DisablePlane();
    void round();
    void ChangeLv(int level) { lv = level; }
    static engine::Vec3 RandomCircle(engine::Vec3 center, float radius);

protected:
    void onEnable() override;
    void update() override;

private:
    void SetUp();
    void TakeParent();
    void floating();
    void moveToTarget();
    void insPoint();
    void StartFire(float firstDelay);
    void KillTweens();
};

}  // namespace game
