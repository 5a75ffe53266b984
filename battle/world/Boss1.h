#pragma once
// The standing boss: from 2 s after set-up, every 8 s, a fan of three bullets
// and then, the next time, a salvo of six single shots 0.3 s apart.

#include <array>

#include "battle/world/BossBase.h"

namespace game {

class Boss1 : public BossBase {
public:
    static constexpr float kFirstAttack = 2;
    static constexpr float kSalvoPeriod = 0.3f;
    static constexpr int kSalvoShots = 6;
    static constexpr int kShotSound = 22;

    std::array<float, 3> angles{-45, 0, 45};
    int times = 0;  // shots of the current salvo

    void Init(int hp, int dmg, float spd, engine::Entity entity, engine::World& world) override;
    void Attack() override;
    void InsOneBullet();
};

}  // namespace game
