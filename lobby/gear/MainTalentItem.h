#pragma once
// A main-talent cell (or main-talent line) of the talent tree; the player state lists it.

#include "core/state/IMainTalentItem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MainTalentItem : public engine::Behaviour, public IMainTalentItem {};

}  // namespace game
