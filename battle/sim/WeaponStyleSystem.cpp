/*
 * Moves every hero weapon by the rule of its weaponKind, then places its visual at the result.
 * Each update first notes the hero's place, the map kind and the camera, which the cases and the
 * edge test share. A weapon's first update may also choose its direction or its strike, remembered
 * in WeaponComponent for the later ones. Lightning strikes of one update share leidianList_, which
 * keeps them apart. All of this runs before EnemyHpSystem, so that hits are judged at the new
 * places.
 */
#include "battle/sim/WeaponStyleSystem.h"

#include <cmath>
#include <memory>
#include <vector>

#include "battle/services/ILevelManager.h"
#include "battle/sim/BattleRandom.h"
#include "battle/sim/BattleSystems.h"
#include "battle/sim/Components.h"
#include "battle/sim/HeroPlace.h"
#include "core/state/GlabolData.h"
#include "engine/ecs/Query.h"
#include "engine/ecs/System.h"
#include "engine/ecs/SystemContext.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr float kOrbitRadiusFactor = 1.3f;
constexpr float kHomingSpeed = 5;
constexpr float kBounceSpeedFactor = 1.5f;
constexpr float kThrowTurnSpeed = 5;  // radians per second
constexpr float kThrowDepth = -0.5f;
constexpr float kDriftFactor = 0.4f;
constexpr float kFlySpeed = 3;
constexpr float kArrivedDistance = 0.1f;
constexpr float kWanderSpeedFactor = 0.5f;
constexpr float kWanderJitterX = 0.15f;
constexpr float kWanderJitterY = 0.1f;
constexpr float kStraightDepth = -1;
constexpr float kWallX = 3;      // side walls of maps whose kind is not 1
constexpr int kOpenMapKind = 1;  // the map kind without side walls
constexpr float kStrikeReach = 4;
constexpr float kStrikeSpacing = 0.25f;  // strikes of one update land farther apart than this
constexpr float kRadToDeg = 57.29578f;
constexpr float kAttackSpeedStep = 0.1f;  // of the value, per attack-speed level

using engine::Vec2;
using engine::Vec3;

// A direction from two draws in [-1, 1], or none when they are (about) zero.
Vec3 RandomFlatDirection() {
    // Drawn into named variables because the order in which function arguments are evaluated is
    // not fixed; this way a is always the first draw.
    const float a = RandomBetween(-1, 1);
    const float b = RandomBetween(-1, 1);
    const Vec2 direction = SafeNormalize(Vec2{a, b});
    return {direction.x, direction.y, 0};
}

class WeaponStyle final : public engine::System {
public:
    // Damage must see the places and ranges set here, above all those of lightning, whose range is
    // cleared on the weapon's next update.
    WeaponStyle() : engine::System("WeaponStyleSystem") { before("EnemyHpSystem"); }

    void onStart(engine::World& world) override {
        weapons_ = engine::Query<EntityGameObjectComponent, Position, Rotation, WeaponComponent>(world);
        enemies_ = engine::Query<Position>(world);
        enemies_.with<EnemyTag>();
    }

    void update(engine::SystemContext& context) override {
        // Strikes keep their distance only from others of the same update.
        leidianList_.clear();
        engine::World& world = context.world();
        const float dt = context.deltaTime();
        const Vec3 hero = HeroPlace();
        const ILevelManager* level = ILevelManager::Instance();
        // Without a level manager the map counts as open, so no side walls apply.
        mapKind_ = level ? level->mapKind : kOpenMapKind;
        camera_ = engine::Camera::main();
        weapons_.forEach([&](engine::Entity entity, std::uint32_t index, EntityGameObjectComponent& link,
                             Position& position, Rotation& rotation, WeaponComponent& weapon) {
            // Read before the flag is set, so first is true in exactly one update of a weapon,
            // whatever its kind.
            const bool first = !weapon.hasInit;
            weapon.hasInit = true;
            Vec3& p = position.Value;
            engine::SceneObject* visual = link.gameobject.get();
            switch (weapon.weaponKind) {
                case WeaponStyleSystem::kOrbit: {
                    weapon.angle += weapon.spd * dt;
                    // The attack-speed level widens the orbit: at level 2 the factor is 1.3 + 2 *
                    // 0.1 * 1.3 = 1.56 times the radius. The turning speed is weapon.spd alone.
                    const float k = WeaponStyleSystem::finalAttackSpd(kOrbitRadiusFactor) * weapon.radius;
                    const float a = weapon.angle + weapon.offset;
                    // Computed from the hero's place and not from the old position, so the orbit
                    // follows the hero without lag. Weapons with the same angle are spread by
                    // their offset.
                    p = {hero.x + k * std::cos(a), hero.y + k * std::sin(a), 0};
                    break;
                }
                case WeaponStyleSystem::kHoming: {
                    // The target may have died since the last update, so it is checked before its
                    // Position is looked up. One without a Position counts as lost too.
                    const Position* target =
                        world.exists(weapon.target) ? world.tryGet<Position>(weapon.target) : nullptr;
                    if (target) {
                        p += SafeNormalize(target->Value - p) * (kHomingSpeed * dt);
                    } else {
                        // The stale target is dropped and the weapon stays where it is.
                        weapon.target = engine::Entity{};
                    }
                    break;
                }
                case WeaponStyleSystem::kBounce:
                    if (first) weapon.direction = RandomFlatDirection();
                    moveFlat(p, weapon.direction, weapon.spd * dt * kBounceSpeedFactor);
                    p.z = 0;
                    // Tested after the move, so a changed direction takes effect in the next
                    // update.
                    bounceOffEdges(p, weapon.direction, true);
                    face(rotation, visual, weapon.direction);
                    break;
                case WeaponStyleSystem::kLightning:
                    if (first) {
                        strike(world, hero, p, weapon);
                    } else if (weapon.range != 0) {
                        // A strike's range is live for one update only: set on the first, cleared
                        // on the next.
                        weapon.range = 0;
                    }
                    break;
                case WeaponStyleSystem::kSpinningThrow:
                    rotation.Value = TurnedAboutZ(rotation.Value, kThrowTurnSpeed * dt);
                    // Aimed at where the hero stands on the first update; later moves of the hero
                    // do not bend the path.
                    if (first) weapon.direction = SafeNormalize(hero - p);
                    moveFlat(p, weapon.direction, weapon.spd * dt);
                    p.z = kThrowDepth;
                    bounceOffEdges(p, weapon.direction, true);
                    break;
                case WeaponStyleSystem::kDrift:
                    p.x += weapon.spd * kDriftFactor * dt;
                    p.z = 0;
                    break;
                case WeaponStyleSystem::kFlyToPoint: {
                    if (first) {
                        // The heading is fixed once, towards touchOffset, which here is a point in
                        // world coordinates. The weapon's z is left as it was.
                        const Vec2 direction = SafeNormalize(weapon.touchOffset - p.xy());
                        weapon.direction = {direction.x, direction.y, 0};
                    }
                    moveFlat(p, weapon.direction, kFlySpeed * dt);
                    if (Vec2::distance(weapon.touchOffset, p.xy()) < kArrivedDistance) {
                        // Only recorded here, so the entity and its visual still get their final
                        // position below.
                        context.commands().destroy(index, entity);
                    }
                    break;
                }
                case WeaponStyleSystem::kWander:
                    if (first) weapon.direction = RandomFlatDirection();
                    // The nudges add up from update to update and the direction is not normalised
                    // again, so they change the pace as well as the heading.
                    weapon.direction.x += RandomBetween(-kWanderJitterX, kWanderJitterX);
                    weapon.direction.y += RandomBetween(-kWanderJitterY, kWanderJitterY);
                    weapon.direction.z = 0;
                    moveFlat(p, weapon.direction, weapon.spd * dt * kWanderSpeedFactor);
                    p.z = 0;
                    // Wandering weapons turn at the screen edges but pass the side walls.
                    bounceOffEdges(p, weapon.direction, false);
                    face(rotation, visual, weapon.direction);
                    break;
                case WeaponStyleSystem::kStraight:
                    // The direction is taken as the weapon brings it; nothing in this case sets
                    // it.
                    moveFlat(p, weapon.direction, weapon.spd * dt);
                    p.z = kStraightDepth;
                    break;
                default:
                    break;
            }
            // Done once for all kinds, after the switch. A weapon without a visual still moves.
            if (visual) visual->transform().setPosition(p);
        });
    }

private:
    // Leaves z alone; a kind that wants a certain depth sets it itself.
    static void moveFlat(Vec3& p, const Vec3& direction, float distance) {
        p.x += direction.x * distance;
        p.y += direction.y * distance;
    }

    // Turns the direction back at the screen edges (and the side walls).
    void bounceOffEdges(const Vec3& p, Vec3& direction, bool walls) const {
        // Without a camera the screen edges are not tested, while the side walls still are.
        const bool hasScreen = camera_ != nullptr;
        const Vec2 s = hasScreen ? camera_->worldToScreenPoint(p) : Vec2{};
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        const bool sideWalls = walls && mapKind_ != kOpenMapKind;
        const auto negateX = [&] {
            direction.x = -direction.x;
            direction.z = 0;
        };
        const auto negateY = [&] {
            direction.y = -direction.y;
            direction.z = 0;
        };
        // Screen edge and wall share one condition, so a weapon beyond both is turned once; two
        // separate flips would cancel out.
        if ((hasScreen && s.x > width) || (sideWalls && p.x >= kWallX)) negateX();
        if ((hasScreen && s.x < 0) || (sideWalls && p.x <= -kWallX)) negateX();
        if (hasScreen && s.y < 0) negateY();
        if (hasScreen && s.y > height) negateY();
    }

    // The weapon (and its visual) face the way it moves, in degrees from +y.
    static void face(Rotation& rotation, engine::SceneObject* visual, const Vec3& direction) {
        // With x as the first argument the angle is measured from +y, positive to the right.
        // Moving right gives d = 90 and a = 270, moving left d = -90 and a = 90, and straight up a
        // = 360, which is the same as unturned.
        const float d = std::atan2(direction.x, direction.y) * kRadToDeg;
        const float a = direction.x < 0 ? -d : 360 - d;
        rotation.Value = Quaternion::aboutZ(a);
        if (visual) visual->transform().setLocalEulerAngles({0, 0, a});
    }

    // The first enemy in reach that is no fence and not next to this
    // update's earlier strikes takes the strike.
    void strike(engine::World& world, const Vec3& hero, Vec3& p, WeaponComponent& weapon) {
        // Returning from the callback ends only one enemy's turn, so this flag makes the rest of
        // the pass do nothing.
        bool struck = false;
        enemies_.forEach([&](engine::Entity enemy, std::uint32_t, const Position& place) {
            if (struck) return;
            const Vec3& e = place.Value;
            // The reach is measured from the hero, not from the weapon's own place.
            if (PlanarDistance(e, hero) > kStrikeReach) return;
            if (world.has<FenceTag>(enemy)) return;
            for (const Vec3& earlier : leidianList_) {
                // This return leaves the callback, not just the loop: one earlier strike within
                // 0.25 rules the enemy out.
                if (PlanarDistance(e, earlier) <= kStrikeSpacing) return;
            }
            p = {e.x, e.y, 0};
            // The strike takes its range from tempValue. If no enemy qualifies, position and range
            // stay as they were.
            weapon.range = weapon.tempValue;
            leidianList_.push_back(p);
            struck = true;
        });
    }

    engine::Query<EntityGameObjectComponent, Position, Rotation, WeaponComponent> weapons_;
    engine::Query<Position> enemies_;
    std::vector<Vec3> leidianList_;
    // Fetched again in every update and not owned; null when there is no main camera.
    const engine::Camera* camera_ = nullptr;
    int mapKind_ = kOpenMapKind;
};

}  // namespace

float WeaponStyleSystem::finalAttackSpd(float val) {
    // Each level adds a tenth of the base value, not of the running result: 1.3 becomes 1.69 at
    // level 3.
    return val + static_cast<float>(GlabolData::MoreAckSpdLv) * kAttackSpeedStep * val;
}

std::unique_ptr<engine::System> MakeWeaponStyleSystem() {
    return std::make_unique<WeaponStyle>();
}

}  // namespace game
