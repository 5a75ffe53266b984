#pragma once
// Hero 1 throws a bomb at the nearest enemy once per charge cycle; where the
// bomb touches something it explodes. Its skill doubles the fire rate.

#include <vector>

#include "battle/world/HeroBase.h"
#include "battle/world/HeroShots.h"

namespace engine {
struct TrackEntry;
}

namespace game {

class Hero1 : public HeroBase {
public:
    static constexpr int kWeaponId = 101;
    static constexpr int kThrowKind = 888;
    static constexpr int kExplosionKind = 999;
    static constexpr float kThrowSpeed = 6;
    static constexpr float kThrowRange = 0.3f;
    static constexpr int kExplosionSound = 31;
    static constexpr float kBaseInterval = 1.5f;
    static constexpr float kIntervalCut = 0.3f;  // per weapon level
    static constexpr const char* kChangeAnimation = "Change";
    static constexpr const char* kFlameChild = "fire";

    engine::Ref<engine::SceneObject> changeFx;
    std::vector<engine::Vec3> rangePosList;  // where thrown bombs touched something
    engine::Entity targetEntity;
    float checkArea = 3;
    engine::Vec2 targetEntityPos = kNoTargetPos;

    // 1.5 s shortened by 30 % per weapon level above 1.
    static float AttackInterval(int weaponLv);

    std::vector<engine::Vec3>* RangePosList() override { return &rangePosList; }
    void LvUp() override;
    void LaunchSkill() override;
    void SkillFinish() override;
    void WeaponAttack() override;
    void onAniFinsh(engine::TrackEntry& entry);
    NearestEnemy findNearestTarget() const;
    void insBomb(engine::Vec3 insPos);

protected:
    void initHeroMore() override;
    void update() override;

private:
    void SetInterval(float seconds);
};

}  // namespace game
