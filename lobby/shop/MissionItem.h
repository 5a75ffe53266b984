#pragma once
// A daily or weekly task cell; the player state lists it.

#include "core/state/IMissionItem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MissionItem : public engine::Behaviour, public IMissionItem {};

}  // namespace game
