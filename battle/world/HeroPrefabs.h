#pragma once
// The six hero objects as prefabs by path ("Heroes/Hero1" to "Heroes/Hero6"):
// the hero's figure with its animation clips by name, its behaviour and the
// children its behaviour looks up by name. Hero 6's prefab also brings the
// effects that carry its behaviours (the clouds and the storm).

#include <string>
#include <vector>

namespace game {

class HeroPrefabs {
public:
    static constexpr int kHeroCount = 6;
    static constexpr float kClipSeconds = 1;  // every hero clip's length
    static constexpr const char* kCloudFx = "Fx/FX_J006_atkend_1";
    static constexpr const char* kCloudFxMax = "Fx/FX_J006_atkend_2";
    static constexpr const char* kStormFx = "Fx/UI_J006_atkend_1";

    // "Heroes/Hero" + id.
    static std::string Path(int heroId);
    // The animation clips of a hero's figure.
    static std::vector<std::string> Clips(int heroId);
    // Registers the six heroes.
    static void Register();
    // The effects with behaviours of their own; again at every hero 6, so
    // they win over the plain looks of the effect list.
    static void RegisterHeroEffects();
};

}  // namespace game
