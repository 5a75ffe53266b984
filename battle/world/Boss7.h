#pragma once
// The prism boss. It chases the hero, spraying a slowly turning cross of four
// bullets every 0.5 s and a petrifying shot every 5 s. At half its hit points
// it rages once: it walks to the arena's centre, pulls the hero to a spot
// below it, keeps the hero inside a hexagon there and fires faster.

#include <array>

#include "battle/world/BossBase.h"

namespace game {

class Boss7 : public BossBase {
public:
    static constexpr float kFirstChase = 1;
    static constexpr float kChaseSpeed = 0.7f;
    static constexpr float kChaseRest = 1;
    static constexpr float kSprayPeriod = 0.5f;
    static constexpr float kRageSprayPeriod = 0.2f;
    static constexpr float kSpecialPeriod = 5;
    static constexpr float kCrossTurn = 6;  // degrees per spray
    static constexpr float kRageDelay = 1;
    static constexpr float kRageWalkSpeed = 3;
    static constexpr float kPullSpeed = 4;
    static constexpr engine::Vec3 kHeroSpotOffset{0, -1.5f, -2};
    static constexpr const char* kSpecialAni = "Skill1";
    static constexpr const char* kRageAni = "Skill3";
    static constexpr const char* kStageFx = "Fx/FX_B007_J1_1";

    std::array<float, 4> rotZ{0, 90, 180, 270};
    float curRot = 0;
    bool rageSwitch = false;
    float fireTime = 0;
    float fireTime2 = 0;
    engine::Ref<engine::SceneObject> stageFx;

    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void BeHit() override;
    void Attack() override { ++attackTimes; }
    void Dead() override;

    void check();
    void rageShow();
    void normalAttack();
    void rageAttack();
    void rageFire();
    void fireNormal();
    void fireSpecial();
    bool isRaging() const { return raging_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    // Counts the shot clocks; period is the spray's.
    void fireClock(float period);
    void onArrivedAtCentre();
    void pullHero();
    void onHeroPulled();

    bool raging_ = false;   // the rage clock runs
    bool pulling_ = false;  // the hero is pulled to its spot
    engine::Vec3 heroSpot_;
};

}  // namespace game
