#pragma once
// An achievement cell; the player state lists it.

#include "core/state/IAchievementItem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class AchievementItem : public engine::Behaviour, public IAchievementItem {};

}  // namespace game
