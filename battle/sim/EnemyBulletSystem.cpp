// Enemy bullets hurt the hero on contact; any hero weapon cancels them.
#include <memory>
#include <vector>

#include "battle/services/IBattleHeroManager.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "battle/sim/HitReach.h"
#include "battle/sim/WeaponPositions.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"

namespace game {

namespace {

// Tests each enemy bullet once per update, first against the hero and then against a list of
// weapon positions taken at the start of that update. The first contact queues the bullet's
// removal and ends its test, so one bullet cannot both hurt the hero and be cancelled by a weapon.
// Weapons are only read here.
constexpr float kDamageDivisor = 3;

class EnemyBulletSystem final : public engine::System {
public:
    EnemyBulletSystem() : engine::System("EnemyBulletSystem") {}

    void onStart(engine::World& world) override {
        weapons_ = world.query<const Position>();
        // WeaponComponent is only a filter, so a weapon's range, damage or attack window plays no
        // part in cancelling bullets.
        weapons_.with<WeaponComponent>();
        bullets_ = world.query<const BulletComponent, const Position>();
        bullets_.with<BulletEnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        CaptureWeaponPositions(weapons_, weaponPositions_);
        const engine::Vec3 heroPos = HeroPoint();
        IBattleHeroManager* hero = IBattleHeroManager::Instance();
        engine::CommandWriter& ecb = context.commands();
        bullets_.forEach(
            [&](Entity entity, std::uint32_t id, const BulletComponent& bullet, const Position& position) {
                if (PlanarDistance(position.Value, heroPos) <= HitReach::kEnemyBullet) {
                    // Removal comes before the hero check, so the bullet goes even when there is
                    // no hero to hurt.
                    ecb.destroy(id, entity);
                    // Straight to the hero's health: no pause or invincibility check.
                    if (hero && hero->heroBase) {
                        // Truncates toward zero: dmg 10 gives 3, and dmg 2 gives 0 with the call
                        // still made.
                        hero->heroBase->HpChange(
                            static_cast<int>(static_cast<float>(bullet.dmg) / kDamageDivisor));
                    }
                    return;
                }
                for (const engine::Vec3& weapon : weaponPositions_) {
                    if (PlanarDistance(position.Value, weapon) < HitReach::kEnemyBullet) {
                        ecb.destroy(id, entity);
                        return;
                    }
                }
            });
    }

private:
    engine::Query<const Position> weapons_;
    engine::Query<const BulletComponent, const Position> bullets_;
    std::vector<engine::Vec3> weaponPositions_;
};

}  // namespace

std::unique_ptr<engine::System> MakeEnemyBulletSystem() {
    return std::make_unique<EnemyBulletSystem>();
}

}  // namespace game
