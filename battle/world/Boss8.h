#pragma once
// The chasing boss: it hurts by contact only. Its decorative group turns one
// degree a frame; each pass of its "Skill1" starts a chase 1 s later when none
// runs, and each chase that reaches the hero starts the next 1 s later.

#include "battle/world/BossBase.h"

namespace game {

class Boss8 : public BossBase {
public:
    static constexpr float kFirstAttack = 1;
    static constexpr float kChaseSpeed = 0.7f;
    static constexpr float kChaseDelay = 1;
    static constexpr float kGroupTurn = 1;  // degrees per frame
    static constexpr const char* kSkillAni = "Skill1";
    static constexpr const char* kAttackFx = "Fx/FX_B008_J1_1";

    engine::Ref<engine::Transform> group;

    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void Attack() override { ++attackTimes; }

    void normalAttack();
    void move();

protected:
    void update() override;

private:
    void scheduleChase();
};

}  // namespace game
