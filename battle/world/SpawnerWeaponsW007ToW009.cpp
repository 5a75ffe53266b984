// The bouncing shot (W007), the biting flowers (W008) and the teeth (W009).

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/sim/BattleRandom.h"
#include "battle/sim/Components.h"
#include "battle/world/Spawner.h"
#include "battle/world/SpawnerWeapons.h"
#include "battle/world/Tooth.h"
#include "battle/world/WeaponHelpers.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "engine/base/Log.h"
#include "engine/ecs/World.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

using weapons::HeroPosition;
using weapons::PlaySound;

namespace {

// W007
constexpr float kShotSpread = 2;
constexpr float kShotLead = 3;
constexpr float kShotDepth = -1;
constexpr float kShotSizePerLevel = 0.3f;
constexpr float kShotSizeBase = 0.25f;
constexpr float kShotLifetime = 10;
// Seconds after the shot at which a ring goes out; the last one, at 6, still falls within the
// shot's 10-second Lifetime.
constexpr float kRingTimes[] = {2, 4, 6};
constexpr int kRingBullets = 12;
// Degrees between neighbours, negative for clockwise. Twelve steps of 30 close the full circle, so
// this and kRingBullets have to change together.
constexpr float kRingStep = -30;
constexpr float kRingBulletScale = 0.8f;
constexpr float kRingBulletSpeed = 7;
constexpr float kRingBulletRange = 0.3f;
// W008
constexpr int kEvolvedFlowers = 6;
constexpr float kFlowerNear = 1;
constexpr float kFlowerMinDistance = 1;
constexpr float kFlowerMaxDistance = 2;
constexpr float kFlowerLift = 0.2f;
constexpr float kFlowerRest = 1.5f;
constexpr float kFlowerBiteDelay = 0.5f;
constexpr float kFlowerBiteRange = 0.1f;
constexpr float kFlowerHitDepth = -2;
constexpr float kFlowerHitTime = 0.5f;
constexpr float kSlowZoneDepth = 1;
constexpr float kSlowZoneRange = 0.8f;
// A flower and its zone look are placed at the same x and y, so this only has to absorb rounding.
// A much larger value could pick the zone of a neighbouring flower.
constexpr float kZoneMatch = 0.02f;
constexpr float kSearchStart = 999;
constexpr int kFlowerBiteSound = 37;
// W009
constexpr int kEvolvedTeeth = 5;

constexpr int kMotionSpin = 15;
constexpr int kMotionStill = 999;
constexpr int kMotionStraight = 888;

}  // namespace

// W007, bouncing shot -----------------------------------------------------------

void SpawnerWeapons::insW007() {
    const int lv = OwnedLevel("W007");
    if (lv == 0) return;
    const bool evolved = lv == kMaxLevel;
    // Kept in a member because the level-6 rings fire seconds later and give their bullets this
    // same damage.
    bullet7Dmg = FullDamage(kW007Row, lv);
    const engine::Vec3 hero = HeroPosition();
    const engine::Vec3 at{hero.x + RandomBetween(-kShotSpread, kShotSpread), hero.y + kShotLead, kShotDepth};
    w007 = instantiate(evolved ? w0077Entity : w007Entity, at);
    // Leaving here, before the ring timers are set, means a failed shot schedules no rings.
    if (w007.isNull()) return;
    // At level 6 the shot adds three rings of twelve, 36 bullets in all if it lives long enough.
    // The timers carry no data: each ring looks up w007 and bullet7Dmg when it fires.
    if (evolved) {
        for (const float after : kRingTimes)
            spawner_.invoke("insW007Lv6Bullets", after, [this] { insW007Lv6Bullets(); });
    }
    const static_weapon_attribute* row = baseTable<static_weapon_attribute>::Find(kW007Row);
    // One number serves as hit range and as scale, so look and reach grow together: 0.3 x 1 + 0.25
    // = 0.55 at level 1, 2.05 at level 6.
    const float size = kShotSizePerLevel * static_cast<float>(lv) + kShotSizeBase;
    WeaponComponent weapon;
    weapon.weaponId = 7;
    weapon.weaponKind = kMotionSpin;
    weapon.weaponLv = lv;
    // A missing row or an unreadable speed gives 0, so the shot is still made but with no speed of
    // its own.
    weapon.spd = row ? VaskAlgo::TryParseFloat(row->MoveSpeed).value_or(0) : 0;
    weapon.dmg = bullet7Dmg;
    weapon.range = size;
    weapon.self = w007;
    weapon.willPlayFx = true;
    engine::World& entities = world();
    entities.add(w007, weapon);
    entities.add(w007, Scale{{size, size, size}});
    entities.add(w007, Lifetime{kShotLifetime});
    linkNothing(w007);
}

// The ring opens around the place the shot has reached by now, not where it started. A shot that
// is already gone, or has no Position, gives no ring.
void SpawnerWeapons::insW007Lv6Bullets() {
    engine::World& entities = world();
    const Position* shot = entities.exists(w007) ? entities.tryGet<Position>(w007) : nullptr;
    if (!shot) return;
    // Copied out, so the loop does not lean on a pointer into the component store while it adds
    // entities and components.
    const engine::Vec3 centre = shot->Value;
    for (int k = 0; k < kRingBullets; ++k) {
        const float degrees = kRingStep * static_cast<float>(k);
        const float a = degrees * Quaternion::kDegToRad;
        // Unit vector of (0, 1) turned by degrees: k = 0 gives (0, 1), straight up; k = 3 gives
        // -90 degrees and (1, 0), to the right. The bullet starts one unit out along it, is
        // rotated by the same angle and gets it as its direction, so all three must come from one
        // value.
        const engine::Vec3 d = SafeNormalize(engine::Vec3{-std::sin(a), std::cos(a), 0});
        const engine::Entity bullet = instantiate(w007BulletEntity, centre + d);
        if (bullet.isNull()) return;
        entities.add(bullet, Rotation{Quaternion::aboutZ(degrees)});
        entities.add(bullet, Scale{{kRingBulletScale, kRingBulletScale, kRingBulletScale}});
        WeaponComponent weapon;
        // Filed under no weapon in the statistics.
        weapon.weaponId = 0;
        weapon.weaponKind = kMotionStraight;
        weapon.weaponLv = kMaxLevel;
        weapon.spd = kRingBulletSpeed;
        weapon.dmg = bullet7Dmg;
        weapon.range = kRingBulletRange;
        weapon.direction = d;
        entities.add(bullet, weapon);
        linkNothing(bullet);
    }
}

// W008, flowers -----------------------------------------------------------------

void SpawnerWeapons::insW008() {
    const int lv = OwnedLevel("W008");
    if (lv == 0) return;
    // Levels 1 to 5 hold two to six flowers; level 6 also holds six, and gains the slow zones
    // instead of another flower.
    const std::size_t cap = static_cast<std::size_t>(lv == kMaxLevel ? kEvolvedFlowers : lv + 1);
    // Flowers destroyed with the scene drop out of the bed first.
    std::erase_if(flowers, [](const engine::Ref<engine::SkeletonAnimation>& flower) { return !flower; });
    // A full bed gives up one flower for the new one, so the count stays at the cap. The dead
    // references have to be gone by now, or they would take up places and could be picked as the
    // oldest.
    if (flowers.size() >= cap) retireOldestFlower();
    plantFlower(lv);
}

// Needs a flower in the bed, which insW008 ensures: it calls this only at the cap, and the cap is
// at least 2. The flower leaves the deque at once and no longer counts, while its object stays
// until the Die clip has played. Setting that clip also ends the flower's attack loop, which tests
// the clip's name.
void SpawnerWeapons::retireOldestFlower() {
    const engine::Ref<engine::SkeletonAnimation> oldest = flowers.front();
    flowers.pop_front();
    oldest->clearTracks();
    // The callback belongs to the flower's animation and not to a spawner timer, so it could run
    // after the spawner is gone. The reference is tested before anything is reached through this.
    const engine::Ref<Spawner> owner(&spawner_);
    oldest->setAnimation(0, "Die", false)->onComplete = [this, owner, oldest](engine::TrackEntry&) {
        if (!oldest || !owner) return;
        const engine::Vec2 at = oldest->transform().position().xy();
        // The zone is found by place, since a flower holds no link to it. Depth is left out
        // because the zone look is put at its own depth. Flowers planted below level 6 have no
        // zone, so finding none is normal.
        const auto zone = std::find_if(flowerFxs.begin(), flowerFxs.end(), [at](const auto& look) {
            return look && engine::Vec2::distance(look->transform().position().xy(), at) < kZoneMatch;
        });
        if (zone != flowerFxs.end()) {
            // The map is keyed by the look's address, so its entity has to be looked up and
            // removed while the look still exists.
            const auto entry = flowerDict.find(zone->get());
            if (entry != flowerDict.end()) {
                if (world().exists(entry->second)) world().destroy(entry->second);
                flowerDict.erase(entry);
            }
            engine::destroy(*zone);
            flowerFxs.erase(zone);
        }
        engine::destroy(oldest->sceneObject());
    };
}

// Builds the look, starts its clips and, at level 6, pairs it with a slow zone. The flower joins
// the bed only at the end, so one without an animation is destroyed and never counted.
void SpawnerWeapons::plantFlower(int lv) {
    const bool evolved = lv == kMaxLevel;
    const engine::Ref<engine::SceneObject> object =
        engine::Prefabs::instantiate(evolved ? "Fx/FX_Flower_2" : "Fx/FX_Flower_1");
    engine::SkeletonAnimation* animation =
        object ? object->getComponent<engine::SkeletonAnimation>() : nullptr;
    if (!animation) {
        engine::Log::error("weapons: the flower look has no animation; no flower");
        if (object) engine::destroy(object);
        return;
    }
    const engine::Vec3 hero = HeroPosition();
    const engine::Vec2 direction = RandomUnitDirection();
    const float a = RandomBetween(kFlowerMinDistance, kFlowerMaxDistance);
    const float b = RandomBetween(kFlowerMinDistance, kFlowerMaxDistance);
    const float distance = RandomBetween(a, b);
    const engine::Vec3 at{hero.x + direction.x * distance, hero.y + direction.y * distance,
                          hero.z + kFlowerLift};
    object->transform().setPosition(at);

    const engine::Ref<engine::SkeletonAnimation> flower(animation);
    // Level and damage are fixed at planting: a flower already standing keeps its old values after
    // a level-up.
    const int dmg = FullDamage(kW008Row, lv);
    const engine::Ref<Spawner> owner(&spawner_);
    // The clips hand over to one another: Show plays once, then Idle loops and the attack loop
    // starts, so a flower does not bite while it is still appearing.
    animation->setAnimation(0, "Show", false)->onComplete = [this, owner, flower, lv,
                                                             dmg](engine::TrackEntry&) {
        // The flower may outlive the spawner at the end of a scene.
        if (!flower || !owner) return;
        flower->setAnimation(0, "Idle", true);
        spawner_.startRoutine(beginFlowerLogic(flower, flower->transform().position().xy(), lv, dmg));
    };

    if (evolved) {
        const engine::Vec3 zoneAt{at.x, at.y, kSlowZoneDepth};
        const engine::Ref<engine::SceneObject> zoneLook = weapons::PlaceLook("Fx/FX_Flower_gj", zoneAt);
        const engine::Entity zone = instantiate(w008EntitySlow, zoneAt);
        // Look and entity are registered only as a pair, because retireOldestFlower goes from the
        // look to the entity. The zone gets no Lifetime here; it is removed together with its
        // flower.
        if (zoneLook && !zone.isNull()) {
            WeaponComponent weapon;
            weapon.weaponId = 8;
            weapon.weaponKind = kMotionStill;
            weapon.range = kSlowZoneRange;
            weapon.isSlowdownWeapon = true;
            world().add(zone, weapon);
            linkNothing(zone);
            flowerFxs.push_back(zoneLook);
            flowerDict[zoneLook.get()] = zone;
        }
    }
    // New flowers go to the back, which keeps the oldest at the front for retireOldestFlower.
    flowers.push_back(flower);
}

// The parameters are taken by value because the routine goes on after the callback that started it
// has returned. A pass with a bite takes 0.5 + 1.5 = 2 seconds, one without an enemy 1.5.
engine::Routine SpawnerWeapons::beginFlowerLogic(engine::Ref<engine::SkeletonAnimation> flower,
                                                 engine::Vec2 pos, int lv, int dmg) {
    while (flower && flower->currentAnimation() != "Die") {
        const engine::Entity enemy = weapons::NearestEnemy(world(), pos, kFlowerNear);
        if (!enemy.isNull()) {
            engine::Vec3 size = flower->transform().localScale();
            // Only the sign of x matters for facing: 1 when the enemy is to the right, -1 when it
            // is to the left or level.
            size.x = world().get<Position>(enemy).Value.x > pos.x ? 1.0f : -1.0f;
            flower->transform().setLocalScale(size);
            PlaySound(kFlowerBiteSound);
            flower->setAnimation(0, "Attack", false)->onComplete = [flower](engine::TrackEntry&) {
                if (flower) flower->setAnimation(0, "Idle", true);
            };
            co_await engine::waitSeconds(kFlowerBiteDelay);
            // The enemy may have died or moved during the delay, so it is checked again and the
            // bite lands where it is now. If it is gone there is no bite, but the flower still
            // rests.
            const Position* target = world().exists(enemy) ? world().tryGet<Position>(enemy) : nullptr;
            if (target) {
                const engine::Vec3 at = target->Value;
                const engine::Entity bite = instantiate(w008Entity, at);
                if (!bite.isNull()) {
                    WeaponComponent weapon;
                    weapon.weaponId = 8;
                    weapon.weaponKind = kMotionStill;
                    weapon.weaponLv = lv;
                    weapon.dmg = dmg;
                    weapon.range = kFlowerBiteRange;
                    world().add(bite, weapon);
                    linkNothing(bite);
                }
                if (const auto hit = weapons::PlaceLook("Fx/FX_hit", {at.x, at.y, kFlowerHitDepth})) {
                    engine::destroy(*hit, kFlowerHitTime);
                }
            }
        }
        // Outside the enemy test on purpose of the loop: every pass has to wait here, or a flower
        // with no enemy near would spin without ever yielding.
        co_await engine::waitSeconds(kFlowerRest);
    }
}

// W009, teeth -------------------------------------------------------------------

void SpawnerWeapons::insW009() {
    const int lv = OwnedLevel("W009");
    if (lv == 0) return;
    const bool evolved = lv == kMaxLevel;
    // Levels 1 to 5 give one tooth per level and level 6 stays at five, which is also the length
    // of the placement arrays indexed below.
    const int teeth = evolved ? kEvolvedTeeth : lv;
    const int dmg = FullDamage(kW009Row, lv);
    const engine::Vec3 hero = HeroPosition();
    for (int i = 0; i < teeth; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        const engine::Ref<engine::SceneObject> object =
            engine::Prefabs::instantiate(std::string("Fx/") + (evolved ? "FX_W009_b" : "FX_W009"));
        if (!object) return;
        engine::Transform& body = object->transform();
        body.setPosition(hero + init9Pos[slot]);
        body.setLocalEulerAngles({0, 0, init9RotZ[slot]});
        engine::Vec3 size = body.localScale();
        size.x = init9ScaleZ[slot];
        body.setLocalScale(size);
        // The index sets more than the place: Tooth uses it for its shake time and launch delay,
        // so the teeth leave one after another.
        object->addComponent<Tooth>().Init(spawner_.battleWorld(), i, w009Entity, lv, dmg, evolved);
    }
}

}  // namespace game
