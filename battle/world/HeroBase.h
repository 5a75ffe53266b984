#pragma once
// The hero's battle state on its scene object: health and armour, experience
// and level, skill energy, speed, the main-weapon level, and the gear
// abilities that act through the hero (fort, walk bomb, double sword, speed
// boost, healing after hits). The six heroes derive from it and override the
// hooks of their main weapon and skill; HeroManager makes it and runs
// WeaponAttack once per charge cycle.

#include <array>
#include <string>

#include "battle/services/IHeroBase.h"
#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Joystick;
class SceneObject;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The hero's shader values: the hit flash, the stone look and the tint.
struct HeroMaterial {
    float GlowLerp = 0;
    float ShiHuaLerp = 0;
    engine::Color MainColor = engine::Color::white();
};

class HeroBase : public engine::Behaviour, public IHeroBase {
public:
    static constexpr int kMaxWeaponLv = 6;
    static constexpr float kDamageLockSeconds = 0.2f;
    static constexpr float kSkillSeconds = 10;
    static constexpr float kFortWaitSeconds = 3;
    static constexpr float kSpeedBoostSeconds = 2;
    static constexpr int kHealAfterHitTicks = 10;
    static constexpr float kRevivedAlpha = 0.25f;
    static constexpr float kBlinkStopSeconds = 2;
    static constexpr int kHitSound = 13;
    static constexpr int kHealSound = 15;
    static constexpr int kDeathSound = 24;
    static constexpr int kWalkBombWeaponId = 999;
    static constexpr const char* kMoveAnimation = "Move";
    static constexpr const char* kIdleAnimation = "Idle";
    static constexpr const char* kFortFx = "Fx/Buff_baolei";
    static constexpr const char* kWalkBombFx = "Fx/Buff_zhadan";
    static constexpr const char* kSkillFx = "Fx/FX_bianshen";
    static constexpr const char* kHpBarPath = "Canvas/MainPanel/BAR/Hp";
    static constexpr const char* kHpBarFill = "HP";
    static constexpr const char* kJoystickCanvas = "CanvasJoystick";

    HeroMaterial material;
    int hp = 0;
    int dph = 0;  // the hero's damage
    int weaponID = 0;
    float spd = 0;  // movement speed
    float oriSpd = 0;
    int expLv = 0;  // the first level-up threshold
    float expPlus = 0;
    engine::Ref<engine::Joystick> finger;  // aims heroes 2, 5 and 6
    engine::Ref<engine::Image> hpImage;
    engine::Ref<engine::SkeletonAnimation> skeletonAni;
    int nextLvExp = 0;
    int deadTimes = 0;
    int curLv = 0;
    int curExp = 0;
    int curHp = 0;
    int tempHp = 0;  // the health shown last frame
    int maxHp = 0;
    int energy = 0;           // main-weapon hits towards the skill
    bool energying = false;   // the skill runs
    bool isDamaging = false;  // the damage lock
    bool isSkilling = false;
    int specialMoveMode = 1;  // 2: hero and camera held sideways (gold challenge)
    std::array<int, kMaxWeaponLv> starLv{1, 2, 3, 4, 5, 7};  // damage factor per weapon level
    bool stateFort = false;
    bool stateDoubleSword = false;
    int weaponLv = 1;
    float oriMana = 0;  // the charge time before the fort state
    float armor = 0;    // share of damage absorbed; negative adds damage
    engine::Vec3 walkBombPos;
    engine::Ref<engine::Transform> weaponTrans;
    engine::Ref<engine::Transform> insPointTrans;
    bool WUDITEST = false;  // developer invincibility
    float walkDist = 0;
    engine::Ref<engine::SceneObject> FortFx;
    engine::TweenHandle colorTc;  // the revive blink
    bool skill27Spd = false;
    float skill27OriSpd = 0;
    bool skil28Rec = false;
    int skil28lv = 0;
    float skil28RecTimes = 0;
    int lastExp = 0;

    void InitHeroBase(int id, int hp, int dph, int skillCost, int weaponID, float spd, int expLv,
                      float expPlus, int moveStyle);

    int ID() const { return id; }
    int SkillCost() const { return skillCost; }
    float Speed() const { return spd; }
    int Dmg() const { return dph; }
    int CurLv() const override { return curLv; }
    int CurHp() const override { return curHp; }
    int MaxHp() const override { return maxHp; }
    int WeaponLv() const override { return weaponLv; }
    int WeaponFinalDmg() const override;
    int HeroOneStarDmg() const override;

    // Hooks of the six heroes. A hero that overrides update() calls this one first.
    virtual void initHeroMore() {}
    virtual void OnMove();
    virtual void OnIdle();
    void LvUp() override {}
    virtual void LaunchSkill() {}
    virtual void SkillFinish() {}
    virtual void WeaponAttack() {}
    virtual void ChangeWeaponLv(int lv) { weaponLv = lv; }

    // Damage through armour, the reduction cards and the 0.2 s lock.
    void HpChange(int dmg) override;
    void HpAdd(int rec);
    // A fraction of max health; nothing at full health.
    void HpAdd(float per);
    void ReviveHp();
    void AddExp(int add) override;
    void AddEnergy() override;
    void RefreshSpd();
    void skill27SpdUp() override;
    void skill27SpdDown();
    void ReduceSpeed(float reduce);
    void PetrifactionFx(float val);
    void playAni(const std::string& aniName, bool loop = true) override;

protected:
    void update() override;
    void onDestroy() override;
    // Parts of the base moves that heroes with their own OnMove/OnIdle keep.
    void checkAbilityFort();
    void checkSkillWeapon();
    void ConfineSideways();

private:
    void PlaySound(int id) const;
    void ApplyMaterial();
    void StartHitFlash();
    void StartRevivedBlink();
    void stopColorChange();
    void unlockDmg() { isDamaging = false; }
    void Die();
    void CheckDoubleSword();
    void LaunchSkillCycle();
    void recordFortTime();
    void LeaveFort();
    void CheckWalkBomb();
    void DropWalkBomb(engine::Vec3 at);
    void Skill28RecHp();
    void skill28Fx();
    void DevKeys();
};

}  // namespace game
