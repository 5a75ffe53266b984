/*
 * Holds the state that hero 5's delayed calls share. An attack or skill spans several timers and
 * routines, so its progress lives in fields rather than locals: the volley count, the stored
 * target and the flags for firing, moving and the skill. A burst begins in onFindTarget and ends
 * in delayFinish, and the methods in between rely on that order.
 */
#pragma once
// Hero 5 sprays volleys of three flames at the nearest enemy in reach, one
// volley per weapon level; from level 6 a stream follows the stick. Its skill
// throws three rings of fire bottles around it.

#include <memory>
#include <string>

#include "battle/world/HeroBase.h"
#include "battle/world/HeroShots.h"
#include "engine/time/Routine.h"

namespace engine {
// A forward declaration is enough here, since shared_ptr can hold an incomplete type.
class Material;
}

namespace game {

class Hero5 : public HeroBase {
public:
    static constexpr int kWeaponId = 105;
    static constexpr int kFlameKind = 999;
    static constexpr int kStreamKind = 888;
    static constexpr int kBottleKind = 105;
    static constexpr float kFlameSpeed = 100;
    static constexpr float kFlameStep = 0.2f;  // radians between the three flames
    static constexpr float kVolleyGap = 0.15f;
    static constexpr float kStreamInterval = 0.1f;
    static constexpr float kRingRadius = 1.8f;
    static constexpr float kRingStep = 0.62f;  // radians between bottles
    static constexpr int kBottlesPerRing = 10;
    static constexpr float kBottleGap = 0.1f;
    static constexpr float kBottleFlight = 0.5f;
    static constexpr const char* kMaxSuffix = "2";
    static constexpr const char* kAttackAnimation = "Attack";
    static constexpr const char* kMovingAttackAnimation = "Moving attack";
    static constexpr const char* kMuzzleChild = "InsPoint";
    static constexpr const char* kSkillFxChild = "huoxing";
    static constexpr const char* kThrowerChild = "FX_J005_atkend_2";

    bool maxInit = false;
    std::shared_ptr<engine::Material> mat;
    bool isFiring = false;
    // Appended to animation names; set to kMaxSuffix on reaching the top level.
    std::string suffix;
    // True from LaunchSkill to SkillFinish.
    bool isChanging = false;
    // Volleys fired in the current burst; back to 0 once it equals weaponLv.
    int curAttackTimes = 0;
    bool isMoving = false;
    engine::Entity targetEntity;
    // Where the target stood when it was found; it is not updated during a burst.
    engine::Vec2 targetEntityPos = kNoTargetPos;
    float checkArea = 4;
    engine::Ref<engine::SceneObject> fireFx;
    engine::Ref<engine::Transform> fireWeaponTrans;

    void OnMove() override;
    void OnIdle() override;
    void LaunchSkill() override;
    void SkillFinish() override;
    void WeaponAttack() override;
    void ChangeWeaponLv(int lv) override;
    void dropBottleOut();
    engine::Routine dropBottle(int i);
    void insAreaFire(engine::Vec3 pos);
    engine::Vec3 GetCirclePoint(int index) const;
    bool FindNearestTarget();
    void onFindTarget();
    float Angle(engine::Vec2 v) const { return ShotAngle(v, transform().localScale().x); }
    void fire();
    void delayFinish();
    void delayCheckldle();
    void rotWeapon();

protected:
    void start() override;

private:
    void Stream();
    void PlayLoopOnce(const std::string& name);
    engine::Vec3 Muzzle() const;
};

}  // namespace game
