#pragma once
// The rushing boss that shoots fans: each aim fires two fans of three, and it
// rests 2 s after each rush.

#include "battle/world/RushBoss.h"

namespace game {

class Boss2 : public RushBoss {
public:
    static constexpr const char* kAimAni = "Attack_Ready";
    static constexpr float kRest = 2;

    Boss2() { angles = {-45, 0, 45}; }

    void fire() override;

protected:
    void onAimStart() override { playAni(kAimAni, false); }
    float lineAngle() const override;
    void afterRush() override;
};

}  // namespace game
