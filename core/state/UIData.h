#pragma once
// Hands a scene's sprite arrays to UIConst when it starts (scenes other than
// the lobby, whose controller does the same when it is created).

#include "core/state/UIConst.h"
#include "engine/scene/Behaviour.h"

namespace game {

class UIData : public engine::Behaviour {
public:
    UIConst::SpriteArray spriteQualityBg;
    UIConst::SpriteArray spriteEquipTypeIcon;
    UIConst::SpriteArray spriteEquipTypeIconBg;
    UIConst::SpriteArray QualityDot;
    UIConst::SpriteArray QualityLock;
    UIConst::SpriteArray Drawings;

protected:
    void start() override;
};

}  // namespace game
