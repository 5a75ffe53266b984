#pragma once
// Walks a figure of the base view around a closed path, for ever.

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

struct MoveData {
    engine::Vec2 movePos;  // local position
    std::string AniName;   // kept from the scene, not played
    float TimeSpeed = 1;   // seconds to reach movePos
};

class BaseViewRoleMove : public engine::Behaviour {
public:
    std::vector<MoveData> moveDatas;
    int Index = 0;

    void Move(engine::Vec2 pos);

protected:
    void start() override;
};

}  // namespace game
