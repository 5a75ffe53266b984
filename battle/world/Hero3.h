#pragma once
// Hero 3 fires nothing itself: up to twelve drones do. It owns two at first
// and gains one per weapon level up to 5; at 6 they reach further and shoot
// yellow. Its skill brings all twelve out to circle it for the skill's time.

#include <map>
#include <vector>

#include "battle/world/HeroBase.h"

namespace game {

class PlaneBase;

enum class HeroState { IDLE = 0, MOVE = 1, DEAD = 2 };

class Hero3 : public HeroBase {
public:
    static constexpr int kPlaneCount = 12;
    static constexpr const char* kPlanePrefix = "plane";
    static constexpr float kSkillAngleStep = 0.52f;  // radians between circling drones

    std::map<int, engine::Ref<PlaneBase>> planes;  // by drone number, 1 to 12
    std::vector<int> ownPlanes{1, 11};
    engine::Vec3 lastPos;
    HeroState state = HeroState::IDLE;
    int curWeaponLv = 1;
    float checkArea = 2;

    // The drone that a weapon level brings, 0 for none.
    static int PlaneOfLevel(int weaponLv);

    void LaunchSkill() override;
    void SkillFinish() override;
    void WeaponAttack() override {}
    void addPlanes();
    using HeroBase::ChangeWeaponLv;
    void ChangeWeaponLv() {
        if (weaponLv == curWeaponLv) return;
        curWeaponLv = weaponLv;
        addPlanes();
    }

protected:
    void awake() override;
    void update() override;
};

}  // namespace game
