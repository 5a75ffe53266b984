#pragma once
// The battle's effect and trap looks ("Fx/FX_BossDie", "Traps/Trap1", ...) as
// prefabs by resource path, from the list in Scene/battle_effects.json: an
// object named after the path's last part that shows the art of that path and,
// when the list gives it a lifetime, destroys itself after it. Looks that code
// destroys (pickup visuals, trails, weapon looks) have none. A behaviour that
// needs more than the art registers its own builder under the same path.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct EffectLook {
    std::string path;
    float lifetime = 0;  // 0: destroyed by the code that made it
};

class BattleEffects {
public:
    static constexpr const char* kListPath = "Scene/battle_effects.json";

    // The looks of a list's text; a malformed list or entry is logged and skipped.
    static std::vector<EffectLook> Parse(std::string_view json, std::string_view source);
    // Registers a prefab for every look; returns how many.
    static std::size_t RegisterPrefabs(const std::vector<EffectLook>& looks);
    // Reads the list from the assets and registers it.
    static std::size_t RegisterPrefabs();
};

}  // namespace game
