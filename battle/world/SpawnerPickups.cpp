#include "battle/world/Spawner.h"

namespace game {

// Pickups and treasure chests come with their own behaviours; until then the
// makers do nothing.
void Spawner::SpawnItem() {}
void Spawner::SpawnMeat(engine::Vec3) {}
void Spawner::SpawnMagnet(engine::Vec3) {}
void Spawner::SpawnTreasure(engine::Vec3, int) {}

}  // namespace game
