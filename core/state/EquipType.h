#pragma once

namespace game {

// Slot of an inventory entry: a character (Weapon) or one of the five gear slots.
enum class EquipType { Weapon = 1, Necklace = 2, Gloves = 3, Cuirass = 4, Belt = 5, Shoes = 6 };

}  // namespace game
