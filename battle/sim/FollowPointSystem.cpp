// Keeps each boss entity on its boss behaviour's object, or on the
// interface's boss marker once that object is gone.
#include <memory>

#include "battle/services/IBattleUI.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

class FollowPointSystem final : public engine::System {
public:
    FollowPointSystem() : engine::System("FollowPointSystem") {}

    void onStart(engine::World& world) override { bosses_ = world.query<const BossTag, Position>(); }

    void update(engine::SystemContext&) override {
        const IBattleUI* ui = IBattleUI::Instance();
        bosses_.forEach([ui](Entity, std::uint32_t, const BossTag& boss, Position& position) {
            if (const engine::Transform* trans = boss.bossTrans.get()) {
                position.Value = trans->position();
            } else if (ui) {
                position.Value = {ui->BossPoints.x, ui->BossPoints.y, 0};
            }
        });
    }

private:
    engine::Query<const BossTag, Position> bosses_;
};

}  // namespace

std::unique_ptr<engine::System> MakeFollowPointSystem() {
    return std::make_unique<FollowPointSystem>();
}

}  // namespace game
