#pragma once
// The positions of every hero weapon, gathered completely before the first
// bullet of an update is tested.

#include <vector>

#include "battle/sim/Components.h"
#include "engine/ecs/Query.h"

namespace game {

// weapons: the query of Position with WeaponComponent.
inline void CaptureWeaponPositions(engine::Query<const Position>& weapons, std::vector<engine::Vec3>& out) {
    out.clear();
    weapons.forEach(
        [&out](engine::Entity, std::uint32_t, const Position& position) { out.push_back(position.Value); });
}

}  // namespace game
