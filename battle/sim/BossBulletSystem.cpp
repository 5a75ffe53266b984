// Moves the bosses' bullets (aimed fans, tracking, bouncing inside the arena,
// spinning) and applies their hits, petrification included.
#include <cmath>
#include <memory>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPoint.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr float kSpinRadiansPerSecond = 15;
constexpr float kSpeedBonus = 3;
// Fan angle per unit of offset: offsets -1, 0 and 1 send bullets at -45, 0 and 45 degrees from the
// line to the hero.
constexpr float kFanStepDegrees = 45;

// Reverses the direction on each arena side the bullet has crossed.
void Bounce(BossBulletTag& bullet, engine::Vec3 pos, const IBattleUI& ui) {
    // Limit1 is the lower left corner and Limit2 the upper right. The sides are tested one by one,
    // so past the upper right corner (0.6, 0.8) becomes (-0.6, -0.8).
    const auto reverse = [&bullet](float& axis) {
        axis = -axis;
        bullet.direction.z = 0;
    };
    if (pos.x > ui.Limit2.x) reverse(bullet.direction.x);
    if (pos.x < ui.Limit1.x) reverse(bullet.direction.x);
    if (pos.y < ui.Limit1.y) reverse(bullet.direction.y);
    if (pos.y > ui.Limit2.y) reverse(bullet.direction.y);
}

class BossBulletSystem final : public engine::System {
public:
    BossBulletSystem() : engine::System("BossBulletSystem") {}

    void onStart(engine::World& world) override {
        bullets_ = world.query<BossBulletTag, Position, Rotation>();
    }

    void update(engine::SystemContext& context) override {
        const float dt = context.deltaTime();
        const engine::Vec3 hero = HeroPoint();
        IBattleHeroManager* heroManager = IBattleHeroManager::Instance();
        const IBattleUI* ui = IBattleUI::Instance();
        engine::World& world = context.world();
        engine::CommandWriter& ecb = context.commands();
        bullets_.forEach([&](Entity entity, std::uint32_t id, BossBulletTag& bullet, Position& position,
                             Rotation& rotation) {
            // The bullet moves before the hit test, so the distance is taken from its new place.
            move(bullet, position.Value, rotation, hero, dt, ui);
            // The hit needs a distance strictly below Range, so a bullet with Range 0 does not
            // hit. Written as a negated comparison, it also treats a NaN distance as a miss.
            if (!(bullet.Range > PlanarDistance(position.Value, hero))) return;
            if (heroManager) heroManager->BeHit(bullet.Damage, bullet.isPetrifactionBullet);
            // A bullet without touchDes lives on and calls BeHit again in each step that finds it
            // within range.
            if (!bullet.touchDes) return;
            // The destruction waits in the command buffer, so the entity's PrefabTag can still be
            // read below. The trail is a scene object outside the entity world and has to be
            // destroyed on its own.
            ecb.destroy(id, entity);
            if (bullet.isPetrifactionBullet) {
                if (const PrefabTag* trail = world.tryGet<PrefabTag>(entity)) engine::destroy(trail->prefab);
            }
        });
    }

private:
    static void move(BossBulletTag& bullet, engine::Vec3& pos, Rotation& rotation, engine::Vec3 hero,
                     float dt, const IBattleUI* ui) {
        // Tracking covers the fraction dt of the remaining gap: 10 units away at dt 0.02, it moves
        // 0.2. It slows down as it closes in, and spd, spin, fan and bounce play no part.
        if (bullet.isTrackingBullet) {
            pos.x += (hero.x - pos.x) * dt;
            pos.y += (hero.y - pos.y) * dt;
            return;
        }
        // The aim is taken once, on the first move, so the hero can step out of the bullet's line
        // later. A bullet that starts exactly on the hero gets a zero direction and stays in
        // place.
        if (!bullet.hasInit) {
            bullet.hasInit = true;
            const Quaternion fan = Quaternion::aboutZ(static_cast<float>(bullet.offset) * kFanStepDegrees);
            bullet.direction = fan.rotate(SafeNormalize(hero - pos));
        }
        rotation.Value = TurnedAboutZ(rotation.Value, kSpinRadiansPerSecond * dt);
        // A bullet with spd 5 flies at 8 units a second, or 0.16 in a step of 0.02 s.
        const float speed = (bullet.spd + kSpeedBonus) * dt;
        pos.x += bullet.direction.x * speed;
        pos.y += bullet.direction.y * speed;
        pos.z = 0;
        // Without a battle UI there are no arena limits to test, so the bullet flies straight on.
        if (bullet.rebound && ui) Bounce(bullet, pos, *ui);
    }

    engine::Query<BossBulletTag, Position, Rotation> bullets_;
};

}  // namespace

std::unique_ptr<engine::System> MakeBossBulletSystem() {
    return std::make_unique<BossBulletSystem>();
}

}  // namespace game
