#pragma once
// The boss templates "Boss/Boss1".."Boss/Boss8", "Boss/Boss4State2" and
// "Boss/Boss4State3", built in code: an object named after the path's last
// part with the boss's figure (clips from Scene/boss_skeletons.json, a look
// with "_TextureFade"), its behaviour and the children the behaviour uses.

namespace game {

class BossPrefabs {
public:
    static constexpr const char* kSkeletonsPath = "Scene/boss_skeletons.json";
    static constexpr const char* kLineName = "RedLine";
    static constexpr const char* kTextName = "text";
    static constexpr const char* kGroupName = "group";

    // Registers every boss template (again, when called again).
    static void Register();
};

}  // namespace game
