#pragma once
// The summoning boss: it walks to the hero, then summons eight monsters
// around the boss-fight centre (markers first, the monsters 0.5 s later),
// then fires six tracking shots 1.2 s apart, and starts over.

#include <vector>

#include "battle/world/BossBase.h"

namespace game {

class Boss5 : public BossBase {
public:
    static constexpr int kSummons = 8;
    static constexpr float kSummonRadius = 2.5f;
    static constexpr float kSummonDelay = 0.5f;
    static constexpr float kSummonMarkScale = 0.5f;
    static constexpr const char* kSummonFx = "Fx/FX_Boss5_com";
    static constexpr float kFirstAttack = 1;
    static constexpr float kWalkSpeed = 1;
    static constexpr float kWalkRest = 1;
    static constexpr float kSummonRest = 2;
    static constexpr float kShotTimes[] = {0, 1.2f, 2.4f, 3.6f, 4.8f, 6};
    static constexpr float kIdleAfterShots = 7;
    static constexpr float kNextAfterShots = 13;
    static constexpr int kShotSound = 22;

    std::vector<engine::Vec3> insPos;  // this summon's points
    int index = 0;                     // the next point to use

    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void Attack() override;
    void Dead() override;

    void fire();
    void delayIdle() { playAni(kIdle, true); }
    void OnSummerFinish();
    // A point on the circle of radius 2.5 around the boss-fight centre (the centre itself, rarely).
    static engine::Vec3 GetNormalPoint();
    void delaySummer();
};

}  // namespace game
