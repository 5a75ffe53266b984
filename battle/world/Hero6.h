#pragma once
// Hero 6 leaves a drifting thunder cloud each charge cycle and hits what
// stands next to it; every weapon level shortens the cycle by half a second.
// Its skill calls sixteen lightning strikes down around it.

#include "battle/world/HeroBase.h"

namespace game {

class Hero6 : public HeroBase {
public:
    static constexpr int kNearWeaponId = 6;
    static constexpr int kNearKind = 3;
    static constexpr float kNearRange = 1;
    static constexpr float kNearDelay = 0.1f;
    static constexpr float kIntervalCut = 0.5f;  // per weapon level gained
    static constexpr int kStormStrikes = 16;
    static constexpr float kStormGap = 0.5f;
    static constexpr float kStormSeconds = 9;
    static constexpr engine::Vec3 kCloudScale{1.25f, 1.25f, 1};
    static constexpr engine::Vec3 kMarkLocal{0, 0, 1};
    static constexpr engine::Vec3 kStormScale{100, 100, 100};
    static constexpr const char* kAttackAnimation = "Attack";
    static constexpr const char* kCloudFx = "Fx/FX_J006_atkend_1";
    static constexpr const char* kCloudFxMax = "Fx/FX_J006_atkend_2";
    static constexpr const char* kMarkFx = "Fx/W006_Temp";
    static constexpr const char* kStormFx = "Fx/UI_J006_atkend_1";
    static constexpr const char* kCanvasName = "Canvas";

    bool isAttack = false;
    engine::Ref<engine::SceneObject> cloudGO;
    engine::Ref<engine::SceneObject> elecGO;
    engine::Ref<engine::SceneObject> skillGO;

    void OnMove() override;
    void LaunchSkill() override;
    void SkillFinish() override {}
    void WeaponAttack() override;
    void ChangeWeaponLv(int lv) override;
    void insNearDmg();
    void delayInsElec();

protected:
    void initHeroMore() override {}
};

}  // namespace game
