#pragma once

namespace game {

// Kind of an inventory entry kept as a BackpackItemData (the server's type 1 and 2).
enum class BackpackItemType { Role = 1, Equip = 2 };

}  // namespace game
