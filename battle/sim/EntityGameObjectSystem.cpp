// Ends an entity together with its linked scene object when the link's timer runs out.
#include <memory>

#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

class EntityGameObjectSystem final : public engine::System {
public:
    EntityGameObjectSystem() : engine::System("EntityGameObjectSystem") {}

    void onStart(engine::World& world) override { links_ = world.query<EntityGameObjectComponent>(); }

    void update(engine::SystemContext& context) override {
        engine::CommandWriter& ecb = context.commands();
        const float dt = context.deltaTime();
        links_.forEach([&](Entity entity, std::uint32_t id, EntityGameObjectComponent& link) {
            if (!link.desSelf) return;
            link.destroyTime -= dt;
            if (link.destroyTime > 0) return;
            // An object already gone leaves only the entity to end.
            engine::destroy(link.gameobject);
            ecb.destroy(id, entity);
        });
    }

private:
    engine::Query<EntityGameObjectComponent> links_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEntityGameObjectSystem() {
    return std::make_unique<EntityGameObjectSystem>();
}

}  // namespace game
