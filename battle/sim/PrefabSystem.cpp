// Moves each linked scene object (traps, petrifying bullets) to its entity.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

class PrefabSystem final : public engine::System {
public:
    PrefabSystem() : engine::System("PrefabSystem") {}

    // Both components are read-only here: the entity's position drives the scene object, and
    // nothing is copied back.
    void onStart(engine::World& world) override { links_ = world.query<const PrefabTag, const Position>(); }

    void update(engine::SystemContext&) override {
        links_.forEach([](Entity, std::uint32_t, const PrefabTag& link, const Position& position) {
            // An entity whose link holds no object is skipped, and the others still move. The
            // whole Value is passed on, z included, so the entity also decides the object's depth.
            if (engine::SceneObject* object = link.prefab.get())
                object->transform().setPosition(position.Value);
        });
    }

private:
    engine::Query<const PrefabTag, const Position> links_;
};

}  // namespace

std::unique_ptr<engine::System> MakePrefabSystem() {
    return std::make_unique<PrefabSystem>();
}

}  // namespace game
