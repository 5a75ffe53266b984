#pragma once
// What bosses 2 and 3 share: they alternate a walk to where the hero stands
// with an aim (a red line that grows toward the hero for 2 s while the boss
// shoots twice) followed by a rush along the aim at 5 units per second until
// 0.8 inside the arena's edge. Each boss says how it shoots, how its line
// turns and how long it rests after a rush.

#include <vector>

#include "battle/world/BossBase.h"
#include "engine/gfx/SpriteRenderer.h"

namespace game {

class RushBoss : public BossBase {
public:
    static constexpr const char* kLineName = "RedLine";
    static constexpr const char* kRushAni = "Attack_Rush";
    static constexpr engine::Vec2 kLineStart{0.64f, 0.001f};
    static constexpr engine::Vec2 kLineEnd{0.64f, 4};
    static constexpr float kAimTime = 2;
    static constexpr float kSecondShot = 1;
    static constexpr float kFirstAttack = 2;
    static constexpr float kWalkSpeed = 1;
    static constexpr float kRushSpeed = 5;
    static constexpr float kRushLimit = 99;  // seconds
    static constexpr int kRushSound = 20;
    static constexpr float kRadToDeg = 57.29578f;

    std::vector<float> angles;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the aiming line
    engine::Tween tc;                                    // the aim
    float offset = 0.8f;                                 // margin kept from the arena's edge
    int times = 0;
    engine::Vec3 direction;  // the last aim

    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void Attack() override;
    void Dead() override;

    void rushSkill();
    void rushFinish();
    virtual void fire() = 0;
    // The aim's angle in degrees: |atan2(x, y)|, mirrored when the boss faces left.
    float Angle(engine::Vec2 v) const;
    bool isRushing() const { return rushing_; }

protected:
    // Before the aim grows.
    virtual void onAimStart() {}
    // The line's turn about z for the current aim.
    virtual float lineAngle() const = 0;
    // After a rush ends (not when dead).
    virtual void afterRush() = 0;

    void update() override;
    void onDestroy() override;

private:
    void aim();
    void walk();
    void endRush();

    bool rushing_ = false;
    float rushTime_ = 0;
    engine::Vec2 rushDirection_;
};

}  // namespace game
