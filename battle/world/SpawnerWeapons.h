#pragma once
// The secondary weapons' makers and timers, on the spawner's behalf: their
// entity templates, the constants they share, and the W001/W002 rebuilds the
// level-up cards ask for. The weapons' own state is added here by their makers.

#include <array>
#include <string>
#include <vector>

#include "engine/ecs/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class TemplateLibrary;
}  // namespace engine

namespace game {

class Spawner;

class SpawnerWeapons {
public:
    // Damage factor of weapon levels 1 to 6 (level 6 is 7).
    static constexpr std::array<int, 6> starLv{1, 2, 3, 4, 5, 7};
    // W001 spacing by the number of balls (entries 2 to 7 are used).
    static constexpr std::array<float, 8> w1Pos{45, 10, 44, 13, 6.4f, 12.5f, 6.3f, 6.23f};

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

    std::vector<engine::Entity> w001List;
    std::vector<engine::Ref<engine::SceneObject>> w001GOList;
    engine::Ref<engine::SceneObject> rangeFxGO;

    // Finds the weapon templates by name; false (each missing one logged) when one is absent.
    bool ConvertTemplates(const engine::TemplateLibrary& templates);
    // The repeating timers of W003, W004, W006, W007, W008 and W009.
    void insWeaponChecker();
    void W001Skill(int level);
    void InsW002(int level);

    // int(DpgRate x HeroOneStarDmg x starLv[level - 1]) in single precision.
    static int WeaponDamage(float dpgRate, int heroOneStarDmg, int level);
    // Level of the first owned weapon with that id ("W003"), 0 when not owned.
    static int OwnedLevel(const std::string& weaponId);

private:
    Spawner& spawner_;
};

}  // namespace game
