#pragma once
// One W009 tooth: it grows in, shakes, flies at the nearest enemy at a fixed
// speed and bites it once, or, evolved, holds on and bites three times; then
// it shrinks away. A tooth that finds no enemy, or whose enemy dies, shrinks
// away without a bite.

#include <array>

#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class World;
}

namespace game {

class BattleWorld;

class Tooth : public engine::Behaviour {
public:
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kShrinkTime = 0.5f;
    static constexpr float kLaunchStagger = 0.5f;  // seconds per tooth index
    static constexpr engine::Vec3 kShakeStrength{0.2f, 0.2f, 0};
    static constexpr int kShakeVibrato = 20;
    static constexpr float kFlightSpeed = 5;
    static constexpr float kFlightDepth = -4;
    static constexpr float kBiteReach = 0.1f;
    static constexpr float kBiteRange = 0.2f;
    static constexpr float kBiteLifetime = 0.02f;
    static constexpr float kHitLookDepth = -3.8f;
    static constexpr float kAfterBite = 0.2f;
    static constexpr float kBaitStep = 0.01f;  // added per hold step, re-armed every kBaitStep seconds
    static constexpr int kBiteSound = 41;
    static constexpr int kHoldBiteSound = 37;
    static constexpr float kNoTarget = 999;

    // The battle's world, looked up at each use: a reset world is a new one.
    BattleWorld* entityManager = nullptr;
    engine::Entity targetEntity;
    engine::Entity dmgEntity;
    int lv = 0;
    int dmg = 0;
    bool keepRot = true;
    bool isMaxLv = false;
    float baitTime = 1;
    int baitTimes = 0;
    std::array<float, 5> initScaleZ{1, 1, -1, 1, -1};
    engine::Vec2 TargetEntityPos{kNoTarget, kNoTarget};
    engine::Vec3 initScale;
    engine::TweenHandle shakeTween;

    void Init(BattleWorld& world, int index, engine::Entity damageTemplate, int level, int damage,
              bool isMax);
    void beginLogic();
    void findNearestTarget();
    void bait();
    void disappear();

private:
    engine::World& entities() const;
    void flightStep();
    void bite(bool bloodAttack);

    engine::TweenHandle moveTween_;
    bool disappearing_ = false;
};

}  // namespace game
