#pragma once
// A node cell of the talent tree; the player state lists it.

#include "core/state/ITalentItem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class TalentItem : public engine::Behaviour, public ITalentItem {};

}  // namespace game
