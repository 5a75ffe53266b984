#include <memory>

#include "battle/sim/BattleSystems.h"
#include "engine/ecs/System.h"

namespace game {

// Not built yet: the step keeps a no-op in its place.
std::unique_ptr<engine::System> MakeEnemyMovementSystem() { return nullptr; }

}  // namespace game
