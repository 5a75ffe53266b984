#pragma once
// The rushing boss that turns its shots: each aim fires the next two angles
// of a six-angle cycle, and it walks again as soon as a rush ends.

#include "battle/world/RushBoss.h"

namespace game {

class Boss3 : public RushBoss {
public:
    static constexpr int kShotSound = 22;

    Boss3() { angles = {-45, 0, 45, 90, 135, 180}; }

    void fire() override;

protected:
    float lineAngle() const override { return -Angle(direction.xy()); }
    void afterRush() override { Attack(); }
};

}  // namespace game
