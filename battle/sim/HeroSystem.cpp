// Moves the hero's scene object to the hero entity while moving is on.
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

class HeroSystem final : public engine::System {
public:
    HeroSystem() : engine::System("HeroSystem") {}

    void onStart(engine::World& world) override {
        heroes_ = world.query<const Position>();
        // The tag only narrows the query: the callback below receives Position alone, and reads it
        // as const, so the entity drives the scene object and is not written here.
        heroes_.with<HeroTag>();
    }

    void update(engine::SystemContext&) override {
        IBattleHeroManager* hero = IBattleHeroManager::Instance();
        // While MoveSwitch is off, this system leaves the object alone even if the entity moves.
        // The first update with it on again passes the current position, so the steps in between
        // are not replayed.
        if (!hero || !hero->MoveSwitch) return;
        heroes_.forEach(
            [hero](Entity, std::uint32_t, const Position& position) { hero->SyncPos(position.Value); });
    }

private:
    engine::Query<const Position> heroes_;
};

}  // namespace

std::unique_ptr<engine::System> MakeHeroSystem() {
    return std::make_unique<HeroSystem>();
}

}  // namespace game
