#pragma once
// Hero 2 fires a fan of bullets the way the stick last pointed; at weapon
// level 6 a stream of single shots. Its skill is a charge: the hero hurts what
// it touches and takes no hits.

#include "battle/world/HeroBase.h"
#include "battle/world/HeroShots.h"

namespace game {

struct WeaponComponent;

class Hero2 : public HeroBase {
public:
    static constexpr int kWeaponId = 102;
    static constexpr int kBulletKind = 2;
    static constexpr int kShotSound = 27;
    static constexpr float kFanStep = 0.2f;    // radians between bullets
    static constexpr float kMaxSpread = 0.2f;  // radians either way at level 6
    static constexpr float kBulletSpeed = 250;
    static constexpr float kBulletSpeedMax = 280;
    static constexpr float kSpeedPerLevel = 7;  // per bullet-speed card level
    static constexpr float kMaxLvInterval = 0.05f;
    static constexpr const char* kTrailFx = "Fx/Fx_Trail";
    static constexpr const char* kSkillAnimation = "Skill1";
    static constexpr const char* kWeaponChild = "Weapon";
    static constexpr const char* kMuzzleChild = "InsPoint";
    static constexpr const char* kFireFxChild = "FireFx";
    static constexpr const char* kSkillFx1 = "FX_Hero2_1";
    static constexpr const char* kSkillFx2 = "FX_Hero2_2_Trail";

    bool isChanging = false;
    engine::Ref<engine::SceneObject> fireFxGO;
    bool maxInit = false;
    engine::Ref<engine::SceneObject> fx1, fx2;

    void OnMove() override;
    void OnIdle() override;
    void LaunchSkill() override;
    void SkillFinish() override;
    void WeaponAttack() override;
    void weaponAttackMaxLv();
    float Angle(engine::Vec2 v) const { return ShotAngle(v, transform().localScale().x); }
    void hideFx();
    void rotWeapon();
    float WeaponRot() const;

protected:
    void start() override;

private:
    void Shoot(engine::Vec2 d, float speed, WeaponComponent weapon, float trailSeconds);
    void ShowFireFx();
};

}  // namespace game
