#pragma once
// The secondary weapons' makers and timers, on the spawner's behalf: their
// entity templates, the constants they share, the W001/W002 rebuilds the
// level-up cards ask for, and the timer targets of the other six weapons,
// which read their level from the hero's owned weapons at every shot.
//
// W001 to W006 are made in SpawnerWeapons.cpp, W007 to W009 in
// SpawnerWeaponsW007ToW009.cpp (the teeth's own behaviour is Tooth). The
// timers and routines run on the spawner (a behaviour), so they die with it.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class SceneObject;
class SkeletonAnimation;
class TemplateLibrary;
class World;
}  // namespace engine

namespace game {

class Spawner;
struct WeaponComponent;

class SpawnerWeapons {
public:
    // Damage factor of weapon levels 1 to 6 (level 6 is 7).
    static constexpr std::array<int, 6> starLv{1, 2, 3, 4, 5, 7};
    // W001 spacing by the number of balls (entries 2 to 7 are used).
    static constexpr std::array<float, 8> w1Pos{45, 10, 44, 13, 6.4f, 12.5f, 6.3f, 6.23f};
    static constexpr int kMaxLevel = 6;

    // Weapon table rows (static_weapon_attribute OrderId) of the damage rates.
    static constexpr int kW001Row = 3;
    static constexpr int kW002Row = 5;
    static constexpr int kW003Row = 7;
    static constexpr int kW004Row = 9;
    static constexpr int kW006Row = 11;
    static constexpr int kW007Row = 13;
    static constexpr int kW008Row = 31;
    static constexpr int kW009Row = 33;

    // Timer base periods in seconds, before the attack-speed level.
    static constexpr float kW003Period = 8;
    static constexpr float kW004Period = 3;
    static constexpr float kW006Period = 5;
    static constexpr float kW007Period = 8;
    static constexpr float kW008Period = 5;
    static constexpr float kW009Period = 4;
    static constexpr float kFirstShot = 1;

    // W006: the aim phase, the laser's stay and its follow step.
    static constexpr float kW006FollowStep = 0.002f;
    static constexpr float kW006AimTime = 0.6f;
    static constexpr float kW006StayTime = 1.5f;

    // W009 placement, one entry per tooth.
    static constexpr std::array<engine::Vec3, 5> init9Pos{
        engine::Vec3{0, 1.25f, -4}, engine::Vec3{0.45f, 1, -4}, engine::Vec3{-0.45f, 1, -4},
        engine::Vec3{0.75f, 0.5f, -4}, engine::Vec3{-0.75f, 0.5f, -4}};
    static constexpr std::array<float, 5> init9RotZ{90, 45, -45, 0, 0};
    static constexpr std::array<float, 5> init9ScaleZ{-1, -1, 1, -1, 1};

    // The flowers' look: its clips and their lengths.
    static constexpr float kFlowerShowTime = 0.5f;
    static constexpr float kFlowerIdleTime = 1;
    static constexpr float kFlowerAttackTime = 0.5f;
    static constexpr float kFlowerDieTime = 0.5f;

    explicit SpawnerWeapons(Spawner& spawner) : spawner_(spawner) {}

    engine::Entity w001Entity;
    engine::Entity w002Entity;
    engine::Entity w003Entity;
    engine::Entity w004Entity;
    engine::Entity w006Entity;
    engine::Entity w007Entity;
    engine::Entity w0077Entity;
    engine::Entity w008Entity;
    engine::Entity w008EntitySlow;
    engine::Entity w009Entity;
    engine::Entity w007BulletEntity;

    // W001 balls and their looks; W002 aura and its look.
    std::vector<engine::Entity> w001List;
    std::vector<engine::Ref<engine::SceneObject>> w001GOList;
    engine::Entity w002Aura;
    engine::Ref<engine::SceneObject> rangeFxGO;

    // W006 shot state.
    int lvW6 = 0;
    engine::Ref<engine::SceneObject> leiseFx;
    float fAngleW6 = 0;

    // W007: the last shot and its damage.
    engine::Entity w007;
    int bullet7Dmg = 0;

    // W008: flowers oldest first, the level-6 zone looks and their zones.
    std::deque<engine::Ref<engine::SkeletonAnimation>> flowers;
    std::vector<engine::Ref<engine::SceneObject>> flowerFxs;
    std::map<const engine::SceneObject*, engine::Entity> flowerDict;

    // Finds the weapon templates by name; false (each missing one logged) when one is absent.
    bool ConvertTemplates(const engine::TemplateLibrary& templates);
    // Registers the looks that need more than their art (the flowers' clips).
    static void RegisterLooks();
    // The repeating timers of W003, W004, W006, W007, W008 and W009.
    void insWeaponChecker();
    // val + MoreAckSpdLv x (-0.1) x val, with the attack-speed level of now.
    static float finalAttackCD(float val);

    void W001Skill(int level);
    void InsW002(int level);
    void insW003();
    void insW004();
    void insW006();
    void insW007();
    void insW008();
    void insW009();

    // W006 steps, run by timers.
    void invokingW006();
    void delayW006Fire();
    void w006keepPos();
    void cancleKeepRotW6();
    void leiseDmg();
    // W007's level-6 ring of twelve bullets around the last shot.
    void insW007Lv6Bullets();

    // The counter-clockwise turn in degrees that brings (0, 1) onto v.
    static float Angle(engine::Vec2 v);
    // int(DpgRate x HeroOneStarDmg x starLv[level - 1]) in single precision.
    static int WeaponDamage(float dpgRate, int heroOneStarDmg, int level);
    // The full damage of a weapon row at a level for the hero of now (0, logged, without the row).
    static int FullDamage(int row, int level);
    // Level of the first owned weapon with that id ("W003"), 0 when not owned.
    static int OwnedLevel(const std::string& weaponId);

private:
    engine::World& world() const;
    // An instance of a template at a position; null (logged) without the template.
    engine::Entity instantiate(engine::Entity prefab, engine::Vec3 pos) const;
    // Adds an empty scene-object link, so the weapon motion system moves the entity.
    void linkNothing(engine::Entity entity) const;
    engine::Routine delayW004Entity(float delayTime, int lv, int dmg, engine::Vec3 pos, float range);
    // One flower's attack loop, pass after pass, while the flower lives.
    engine::Routine beginFlowerLogic(engine::Ref<engine::SkeletonAnimation> flower, engine::Vec2 pos, int lv,
                                     int dmg);
    void retireOldestFlower();
    void plantFlower(int lv);

    Spawner& spawner_;
};

}  // namespace game
