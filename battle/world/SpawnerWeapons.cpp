/*
 * Makes the secondary weapons' entities and looks and times their shots. Orbiting balls and the
 * aura are built when their level is set and then persist, while swords, strikes and the laser are
 * made afresh by repeating timers that read the owned level at every tick. Each maker fills a
 * WeaponComponent with damage from FullDamage and attaches it to an entity copied from a template,
 * so ConvertTemplates has to succeed first. The laser alone spans several timed steps, which share
 * its look, level and angle through members.
 */
#include "battle/world/SpawnerWeapons.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/services/IHeroJoystick.h"
#include "battle/sim/Components.h"
#include "battle/world/Spawner.h"
#include "battle/world/WeaponHelpers.h"
#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/ecs/TemplateLibrary.h"
#include "engine/ecs/World.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

using weapons::HeroPosition;
using weapons::PlaySound;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kAttackSpeedStep = -0.1f;

// W001
constexpr engine::Vec3 kBallLift{0, 2, 0};
constexpr float kBallSpeed = 4;
constexpr float kBallRange = 0.5f;
constexpr float kBallRadius = 1;
constexpr float kEvolvedBallRadius = 1.5f;
// W002
constexpr int kAuraSound = 28;
constexpr float kAuraDepth = -5;
constexpr engine::Vec3 kAuraLookOffset{0, 0, 1};
constexpr float kAuraGrowth = 0.25f;
// W003
constexpr int kEvolvedSwords = 5;
constexpr float kSwordSpeed = 5;
constexpr float kEvolvedSwordSpeed = 8;
constexpr float kSwordShare = 0.5f;
constexpr float kEvolvedSwordShare = 0.75f;
constexpr float kSwordRange = 0.3f;
constexpr float kSwordLookTime = 5;
constexpr int kSwordSound = 29;
constexpr int kEvolvedSwordSound = 30;
// W004
constexpr int kEvolvedStrikes = 5;
constexpr float kStrikeReach = 4;
constexpr float kStrikeDelay = 0.15f;
constexpr float kStrikeRange = 0.5f;
constexpr float kEvolvedStrikeRange = 1;
constexpr float kStrikeLookDepth = 2;
constexpr float kStrikeRepel = 5;
constexpr float kStrikeLifetime = 0.1f;
constexpr int kStrikeSound = 34;
// W006
constexpr float kLaserGrowth = 0.5f;
constexpr float kLaserSpeed = 8;
constexpr float kLaserRange = 0.5f;
constexpr float kEvolvedLaserRange = 0.75f;
constexpr float kLaserLifetime = 0.5f;
constexpr float kNoAim = 1e-10f;
constexpr int kLaserSound = 35;

// Values for WeaponComponent::weaponKind, which sets how a weapon moves: W001 takes orbit, W002
// aura, W003 bounce, W004 still and W006 straight.
constexpr int kMotionOrbit = 0;
constexpr int kMotionAura = 2;
constexpr int kMotionBounce = 3;
constexpr int kMotionStill = 999;
constexpr int kMotionStraight = 888;

// Keeps level-based table lookups in range: level 0 is treated as 1, and anything above kMaxLevel
// as kMaxLevel.
int ClampedLevel(int level) {
    return std::clamp(level, 1, SpawnerWeapons::kMaxLevel);
}

}  // namespace

// Shared ------------------------------------------------------------------------

bool SpawnerWeapons::ConvertTemplates(const engine::TemplateLibrary& templates) {
    const std::pair<const char*, engine::Entity*> named[] = {
        {"w001Entity", &w001Entity},
        {"w002Entity", &w002Entity},
        {"w003Entity", &w003Entity},
        {"w004Entity", &w004Entity},
        {"w006Entity", &w006Entity},
        {"w007Entity", &w007Entity},
        {"w0077Entity", &w0077Entity},
        {"w008Entity", &w008Entity},
        {"w008EntitySlow", &w008EntitySlow},
        {"w009Entity", &w009Entity},
        {"w007BulletEntity", &w007BulletEntity},
    };
    bool complete = true;
    // The loop runs on after a miss, so every member is assigned and one absent template does not
    // leave the later ones unset.
    for (const auto& [name, entity] : named) {
        *entity = templates.find(name);
        complete = complete && !entity->isNull();
    }
    return complete;
}

void SpawnerWeapons::RegisterLooks() {
    for (const char* path : {"Fx/FX_Flower_1", "Fx/FX_Flower_2"}) {
        // The path is captured by value because the maker runs long after this loop; it points to
        // a string literal, so it stays valid.
        engine::Prefabs::add(path, [path](engine::Transform* parent) -> engine::SceneObject& {
            // Drops the three characters "Fx/", so the object is named FX_Flower_1 or FX_Flower_2.
            const std::string_view name = std::string_view(path).substr(3);
            engine::SceneObject& flower = engine::SceneObject::create(std::string(name), parent);
            auto& animation = flower.addComponent<engine::SkeletonAnimation>();
            animation.setSkeleton(engine::SkeletonData::make(engine::Sprites::load(path),
                                                             {{"Show", kFlowerShowTime, nullptr},
                                                              {"Idle", kFlowerIdleTime, nullptr},
                                                              {"Attack", kFlowerAttackTime, nullptr},
                                                              {"Die", kFlowerDieTime, nullptr}}));
            return flower;
        });
    }
}

// Each attack-speed level takes a tenth of the base period off, without compounding: a period of 2
// at level 3 gives 2 - 0.6 = 1.4.
float SpawnerWeapons::finalAttackCD(float val) {
    return val + static_cast<float>(GlabolData::MoreAckSpdLv) * kAttackSpeedStep * val;
}

void SpawnerWeapons::insWeaponChecker() {
    // The periods follow the attack-speed level of the start; later picks leave them.
    const std::pair<const char*, std::pair<float, void (SpawnerWeapons::*)()>> timers[] = {
        {"insW003", {kW003Period, &SpawnerWeapons::insW003}},
        {"insW004", {kW004Period, &SpawnerWeapons::insW004}},
        {"insW006", {kW006Period, &SpawnerWeapons::insW006}},
        {"insW007", {kW007Period, &SpawnerWeapons::insW007}},
        {"insW008", {kW008Period, &SpawnerWeapons::insW008}},
        {"insW009", {kW009Period, &SpawnerWeapons::insW009}},
    };
    // All six timers start whether or not the weapon is owned. Since insW003, insW004 and insW006
    // return at owned level 0, a weapon picked up during the fight starts firing at its next tick
    // without being registered.
    for (const auto& [name, timer] : timers) {
        const auto target = timer.second;
        spawner_.invokeRepeating(name, kFirstShot, finalAttackCD(timer.first),
                                 [this, target] { (this->*target)(); });
    }
}

// The product is truncated, not rounded: rate 0.5, hero damage 15 and a star factor of 3 give
// 22.5, so 22. Level 1 reads the first element of starLv.
int SpawnerWeapons::WeaponDamage(float dpgRate, int heroOneStarDmg, int level) {
    const int factor = starLv[static_cast<std::size_t>(ClampedLevel(level) - 1)];
    return static_cast<int>(dpgRate * static_cast<float>(heroOneStarDmg) * static_cast<float>(factor));
}

int SpawnerWeapons::FullDamage(int row, int level) {
    const static_weapon_attribute* weapon = baseTable<static_weapon_attribute>::Find(row);
    // A missing row and an unreadable rate both end as an empty value, so one check covers them.
    // The weapon is then still made, with damage 0.
    const std::optional<float> rate = weapon ? VaskAlgo::TryParseFloat(weapon->DpgRate) : std::nullopt;
    if (!rate) {
        engine::Log::error("weapons: weapon row " + std::to_string(row) +
                           " is missing or has no DpgRate; no damage");
        return 0;
    }
    return WeaponDamage(*rate, weapons::HeroOneStarDmg(), level);
}

// Returns 0 both for a weapon not owned and when there is no hero manager, and the timed makers
// take 0 as "do not fire". The first entry with the id wins.
int SpawnerWeapons::OwnedLevel(const std::string& weaponId) {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    if (!hero) return 0;
    for (const LvupItem& item : hero->HeroWeapons) {
        if (item.WeaponID == weaponId) return item.Lv;
    }
    return 0;
}

// Gives degrees counter-clockwise from straight up, the sense of a rotation about z. Left (-1, 0)
// gives 90 and right (1, 0) gives 360 - 90 = 270; straight up gives 360, not 0.
float SpawnerWeapons::Angle(engine::Vec2 v) {
    const float a = std::atan2(v.x, v.y) * kRadToDeg * (v.x >= 0 ? 1.0f : -1.0f);
    return v.x < 0 ? a : 360 - a;
}

engine::World& SpawnerWeapons::world() const {
    return spawner_.entityManager();
}

// Returns a null entity when the template is missing, so callers must test isNull before they add
// components.
engine::Entity SpawnerWeapons::instantiate(engine::Entity prefab, engine::Vec3 pos) const {
    engine::World& entities = world();
    if (!entities.exists(prefab)) {
        engine::Log::error("weapons: a weapon template is missing; nothing made");
        return {};
    }
    const engine::Entity entity = entities.instantiate(prefab);
    entities.add(entity, Position{pos});
    return entity;
}

// For weapons whose look is not tied to the entity: the strike's is placed on its own, and the
// laser's is moved by timers.
void SpawnerWeapons::linkNothing(engine::Entity entity) const {
    world().add(entity, EntityGameObjectComponent{});
}

// W001, orbiting balls ----------------------------------------------------------

void SpawnerWeapons::W001Skill(int level) {
    const int lv = ClampedLevel(level);
    engine::World& entities = world();
    // A new level rebuilds the whole ring, because the ball count and thus the spacing change. The
    // existence check covers balls that were already destroyed elsewhere, such as when the entity
    // world was cleared.
    for (const engine::Entity ball : w001List) {
        if (entities.exists(ball)) entities.destroy(ball);
    }
    for (const auto& look : w001GOList) engine::destroy(look);
    w001List.clear();
    w001GOList.clear();

    // Level 1 has two balls and each level adds one. w1Pos is indexed by this count, so it needs
    // an element at kMaxLevel + 1.
    const int balls = lv + 1;
    const int dmg = FullDamage(kW001Row, lv);
    const char* lookPath = lv == kMaxLevel ? "Fx/zhuanzhuanqiu_2" : "Fx/zhuanzhuanqiu_1";
    for (int i = 0; i < balls; ++i) {
        const engine::Entity ball = instantiate(w001Entity, HeroPosition() + kBallLift);
        if (ball.isNull()) return;
        entities.add(ball, Rotation{Quaternion::identity()});
        const engine::Ref<engine::SceneObject> look = engine::Prefabs::instantiate(lookPath);
        // The look starts at zero size and stays invisible until something outside this function
        // scales it up.
        if (look) look->transform().setLocalScale(engine::Vec3{});
        w001GOList.push_back(look);

        WeaponComponent weapon;
        weapon.weaponId = 1;
        weapon.weaponKind = kMotionOrbit;
        weapon.weaponLv = lv;
        weapon.spd = kBallSpeed;
        weapon.dmg = dmg;
        weapon.range = kBallRange;
        // Spreads the balls evenly over the w1Pos value for this count: if that value were 6 with
        // three balls, the offsets would be 0, 2 and 4.
        weapon.offset =
            w1Pos[static_cast<std::size_t>(balls)] / static_cast<float>(balls) * static_cast<float>(i);
        weapon.radius = lv == kMaxLevel ? kEvolvedBallRadius : kBallRadius;
        weapon.self = ball;
        weapon.repelFx = true;
        weapon.willPlayFx = true;
        entities.add(ball, weapon);
        entities.add(ball, EntityGameObjectComponent{look});
        entities.add(ball, TurnableComponent{0, 0});
        w001List.push_back(ball);
    }
}

// W002, aura --------------------------------------------------------------------

void SpawnerWeapons::InsW002(int level) {
    // Level 1 creates the aura and its look; higher levels only update what level 1 made, so level
    // 1 has to come first.
    const int lv = ClampedLevel(level);
    engine::World& entities = world();
    engine::SceneObject* heroObject = weapons::HeroObject();
    const auto placeLook = [heroObject](const char* path) {
        // As a child of the hero's object the look follows the hero without any timer. With no
        // hero object it is made without a parent.
        const engine::Ref<engine::SceneObject> look =
            engine::Prefabs::instantiate(path, heroObject ? &heroObject->transform() : nullptr);
        if (look) look->transform().setLocalPosition(kAuraLookOffset);
        return look;
    };
    // Used for both the damage range and the look's scale, so the visible ring and the hit area
    // grow together: level 1 gives 1, level 3 gives 1.5.
    const float growth = 1 + kAuraGrowth * static_cast<float>(lv - 1);
    WeaponComponent weapon;
    weapon.weaponKind = kMotionAura;
    weapon.weaponLv = lv;
    weapon.dmg = FullDamage(kW002Row, lv);
    weapon.range = growth;
    weapon.IsNearAttack = true;

    if (lv == 1) {
        PlaySound(kAuraSound);
        // Clears the look and aura of an earlier level 1 call, so a repeated call does not stack
        // two auras.
        engine::destroy(rangeFxGO);
        if (entities.exists(w002Aura)) entities.destroy(w002Aura);
        rangeFxGO = placeLook("Fx/FX_Range_1");
        const engine::Vec3 hero = HeroPosition();
        w002Aura = instantiate(w002Entity, {hero.x, hero.y, kAuraDepth});
        if (w002Aura.isNull()) return;
        weapon.weaponId = 2;
        weapon.self = w002Aura;
        entities.add(w002Aura, weapon);
        return;
    }
    if (!entities.exists(w002Aura)) {
        engine::Log::error("weapons: W002 level " + std::to_string(lv) + " without an aura; nothing changed");
        return;
    }
    if (lv == kMaxLevel) {
        engine::destroy(rangeFxGO);
        rangeFxGO = placeLook("Fx/FX_Range_2");
    }
    // Runs after the swap at the top level, so the new look gets the scale as well.
    if (rangeFxGO) rangeFxGO->transform().setLocalScale({growth, growth, growth});
    // From level 2 on the aura's damage is filed under no weapon.
    weapon.weaponId = 0;
    weapon.self = w002Aura;
    // Writes the new level's damage and range onto the living aura; the entity itself is kept.
    entities.add(w002Aura, weapon);
}

// W003, flying swords -----------------------------------------------------------

void SpawnerWeapons::insW003() {
    const int lv = OwnedLevel("W003");
    if (lv == 0) return;
    const bool evolved = lv == kMaxLevel;
    // Below the top level the count equals the level, each sword with half the full damage;
    // evolved, there are five at three quarters. A full damage of 41 gives 20 or 30 per sword
    // after truncation.
    const int swords = evolved ? kEvolvedSwords : lv;
    const int full = FullDamage(kW003Row, lv);
    const float share = evolved ? kEvolvedSwordShare : kSwordShare;
    engine::World& entities = world();
    for (int i = 0; i < swords; ++i) {
        const engine::Entity sword = instantiate(w003Entity, HeroPosition());
        if (sword.isNull()) return;
        entities.add(sword, Rotation{});
        WeaponComponent weapon;
        weapon.weaponId = 3;
        weapon.weaponKind = kMotionBounce;
        weapon.weaponLv = lv;
        weapon.spd = evolved ? kEvolvedSwordSpeed : kSwordSpeed;
        weapon.dmg = static_cast<int>(static_cast<float>(full) * share);
        weapon.range = kSwordRange;
        weapon.self = sword;
        entities.add(sword, weapon);
        entities.add(sword, Scale{engine::Vec3::one()});
        const engine::Ref<engine::SceneObject> look =
            engine::Prefabs::instantiate(evolved ? "Fx/FX_feijian_2" : "Fx/FX_feijian_1");
        // The sword's time of 5 is held in this link; unlike the strike and the laser, it gets no
        // Lifetime component here.
        entities.add(sword, EntityGameObjectComponent{look, true, kSwordLookTime});
    }
    PlaySound(evolved ? kEvolvedSwordSound : kSwordSound);
}

// W004, strikes -----------------------------------------------------------------

void SpawnerWeapons::insW004() {
    const int lv = OwnedLevel("W004");
    if (lv == 0) return;
    const bool evolved = lv == kMaxLevel;
    const std::size_t most = static_cast<std::size_t>(evolved ? kEvolvedStrikes : lv);
    const engine::Vec3 hero = HeroPosition();
    std::vector<engine::Vec3> targets;
    // Positions are copied out first and entities made later, so nothing is created while the
    // query is running. The targets are the first matches in query order, not the nearest: at
    // level 2 with five enemies in reach, the first two found are struck. Fences are left out
    // although they may carry EnemyTag.
    world().query<Position>().with<EnemyTag>().without<FenceTag>().forEach(
        [&](engine::Entity, std::uint32_t, const Position& at) {
            if (targets.size() < most && PlanarDistance(at.Value, hero) < kStrikeReach)
                targets.push_back(at.Value);
        });
    // Worked out once per volley and handed to each routine, so a level gained during the delay
    // does not alter strikes already under way.
    const int dmg = FullDamage(kW004Row, lv);
    const float range = evolved ? kEvolvedStrikeRange : kStrikeRange;
    for (const engine::Vec3 target : targets) {
        // The look appears at once and the damage follows 0.15 later, at the point where the enemy
        // stood; an enemy that moves on may be missed.
        weapons::PlaceLook(evolved ? "Fx/liedian_2" : "Fx/liedian_1", {target.x, target.y, kStrikeLookDepth});
        spawner_.startRoutine(delayW004Entity(kStrikeDelay, lv, dmg, target, range));
    }
    PlaySound(kStrikeSound);
}

// Every parameter is taken by value because the routine outlives the call that started it; a
// reference to the caller's locals would dangle after the wait.
engine::Routine SpawnerWeapons::delayW004Entity(float delayTime, int lv, int dmg, engine::Vec3 pos,
                                                float range) {
    co_await engine::waitSeconds(delayTime);
    const engine::Entity strike = instantiate(w004Entity, pos);
    if (strike.isNull()) co_return;
    WeaponComponent weapon;
    weapon.weaponId = 4;
    weapon.weaponKind = kMotionStill;
    weapon.weaponLv = lv;
    weapon.dmg = dmg;
    weapon.range = range;
    weapon.self = strike;
    weapon.repelPower = kStrikeRepel;
    world().add(strike, weapon);
    linkNothing(strike);
    // Bounds the strike to a brief moment, since it stays in place and nothing else here removes
    // it.
    world().add(strike, Lifetime{kStrikeLifetime});
}

// W006, laser -------------------------------------------------------------------

void SpawnerWeapons::insW006() {
    // Kept in a member because the shot is fired later by a timer: look, damage and range then all
    // use the level read here, even if the weapon is upgraded while aiming.
    lvW6 = OwnedLevel("W006");
    if (lvW6 == 0) return;
    // Stops the previous laser's follow timer before leiseFx is replaced, so that timer does not
    // act on the new look.
    spawner_.cancelInvoke("w006keepPos");
    if (lvW6 == kMaxLevel) {
        leiseFx = engine::Prefabs::instantiate("Fx/FX_W006_projectile_2");
    } else {
        leiseFx = engine::Prefabs::instantiate("Fx/FX_W006_projectile_1");
        // Level 1 keeps size 1 and level 3 gets 2. The evolved look is a separate prefab left at
        // its own size.
        const float size = 1 + kLaserGrowth * static_cast<float>(lvW6 - 1);
        if (leiseFx) leiseFx->transform().setLocalScale({size, size, size});
    }
    // The look follows the hero during the aiming time; delayW006Fire then ends this timer and
    // starts the next phase.
    spawner_.invokeRepeating("invokingW006", kW006FollowStep, kW006FollowStep, [this] { invokingW006(); });
    spawner_.invoke("delayW006Fire", kW006AimTime, [this] { delayW006Fire(); });
}

void SpawnerWeapons::invokingW006() {
    if (leiseFx) leiseFx->transform().setPosition(HeroPosition());
}

void SpawnerWeapons::delayW006Fire() {
    // Ends the aiming phase first, leaving w006keepPos as the one timer that moves the look.
    spawner_.cancelInvoke("invokingW006");
    PlaySound(kLaserSound);
    const IHeroJoystick* joystick = IHeroJoystick::Instance();
    engine::Vec2 aim = joystick ? joystick->LastAmount() : engine::Vec2{1, 0};
    // Compares the squared length, so an aim shorter than about 0.00001 counts as none and the
    // shot goes right. This also prevents a division by zero in the next step.
    if (aim.x * aim.x + aim.y * aim.y < kNoAim) aim = {1, 0};
    fAngleW6 = Angle(aim / aim.length());
    spawner_.invokeRepeating("w006keepPos", kW006FollowStep, kW006FollowStep, [this] { w006keepPos(); });
    if (leiseFx) {
        // Detached first, so that the local angle set next is also the world angle.
        leiseFx->transform().setParent(nullptr);
        leiseFx->transform().setLocalEulerAngles({0, 0, fAngleW6});
    }
    spawner_.invoke("cancleKeepRotW6", kW006StayTime, [this] { cancleKeepRotW6(); });
    // Comes last because it reads fAngleW6 and the look's position, both of which must be settled
    // by now.
    leiseDmg();
}

// Moves only the look. Its angle stays as fired, and the damage entity travels separately from its
// starting point.
void SpawnerWeapons::w006keepPos() {
    if (leiseFx) leiseFx->transform().setPosition(HeroPosition());
}

void SpawnerWeapons::cancleKeepRotW6() {
    // The timer is stopped before the look it moves is destroyed.
    spawner_.cancelInvoke("w006keepPos");
    engine::destroy(leiseFx);
}

void SpawnerWeapons::leiseDmg() {
    // Starts at the look so that damage and visual begin together; without a look the hero's
    // position serves.
    const engine::Vec3 from = leiseFx ? leiseFx->transform().position() : HeroPosition();
    const engine::Entity shot = instantiate(w006Entity, from);
    if (shot.isNull()) return;
    const float theta = fAngleW6 * Quaternion::kDegToRad;
    WeaponComponent weapon;
    weapon.weaponId = 6;
    weapon.weaponKind = kMotionStraight;
    weapon.weaponLv = lvW6;
    weapon.spd = kLaserSpeed;
    weapon.dmg = FullDamage(kW006Row, lvW6);
    weapon.range = lvW6 == kMaxLevel ? kEvolvedLaserRange : kLaserRange;
    weapon.self = shot;
    // Turns "up" by fAngleW6, the inverse of Angle: 270 degrees gives (1, 0), the same way the
    // look points. Changing the zero direction or the sense of turn in one place means changing it
    // in both.
    weapon.direction = SafeNormalize(engine::Vec3{-std::sin(theta), std::cos(theta), 0});
    engine::World& entities = world();
    entities.add(shot, weapon);
    entities.add(shot, Rotation{});
    entities.add(shot, Lifetime{kLaserLifetime});
    linkNothing(shot);
}

}  // namespace game
