/*
 * Passes copies of this component's sprite arrays to UIConst's static set at start.
 */
#include "core/state/UIData.h"

namespace game {

void UIData::start() {
    UIConst::InitSprites(spriteQualityBg, spriteEquipTypeIcon, spriteEquipTypeIconBg, QualityDot, QualityLock,
                         Drawings);
}

}  // namespace game
