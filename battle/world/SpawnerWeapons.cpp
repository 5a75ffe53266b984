#include "battle/world/SpawnerWeapons.h"

#include <algorithm>
#include <utility>

#include "battle/services/IBattleHeroManager.h"
#include "engine/base/Log.h"
#include "engine/ecs/TemplateLibrary.h"

namespace game {

bool SpawnerWeapons::ConvertTemplates(const engine::TemplateLibrary& templates) {
    const std::pair<const char*, engine::Entity*> named[] = {
        {"w001Entity", &w001Entity},         {"w002Entity", &w002Entity},   {"w003Entity", &w003Entity},
        {"w004Entity", &w004Entity},         {"w006Entity", &w006Entity},   {"w007Entity", &w007Entity},
        {"w0077Entity", &w0077Entity},       {"w008Entity", &w008Entity},   {"w008EntitySlow", &w008EntitySlow},
        {"w009Entity", &w009Entity},         {"w007BulletEntity", &w007BulletEntity},
    };
    bool complete = true;
    for (const auto& [name, entity] : named) {
        *entity = templates.find(name);
        complete = complete && !entity->isNull();
    }
    return complete;
}

int SpawnerWeapons::WeaponDamage(float dpgRate, int heroOneStarDmg, int level) {
    const int factor = starLv[static_cast<std::size_t>(std::clamp(level, 1, 6) - 1)];
    return static_cast<int>(dpgRate * static_cast<float>(heroOneStarDmg) * static_cast<float>(factor));
}

int SpawnerWeapons::OwnedLevel(const std::string& weaponId) {
    const IBattleHeroManager* hero = IBattleHeroManager::Instance();
    if (!hero) return 0;
    for (const LvupItem& item : hero->HeroWeapons) {
        if (item.WeaponID == weaponId) return item.Lv;
    }
    return 0;
}

// The weapon makers come with the secondary weapons; until then the timers
// and the rebuilds do nothing.
void SpawnerWeapons::insWeaponChecker() {}
void SpawnerWeapons::W001Skill(int) {}
void SpawnerWeapons::InsW002(int) {}

}  // namespace game
