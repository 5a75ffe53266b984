#pragma once
// Hero 4 fights with the base behaviour alone: no main weapon, and its full
// skill energy only shows the transformation and drains the bar.

#include "battle/world/HeroBase.h"

namespace game {

class Hero4 : public HeroBase {};

}  // namespace game
