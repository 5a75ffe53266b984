#pragma once
// The one template of a reward icon (an RwardItem), shared by every reward
// list of the lobby and the battle's result screens.

namespace engine {
class Transform;
}

namespace game {

class RwardItem;

class RewardIconFactory {
public:
    static constexpr const char* kPrefabPath = "UI/RewardItem";
    static constexpr const char* kRootName = "RewardItem";

    // Registers the template's builder under kPrefabPath.
    static void RegisterPrefab();
    // A new icon as the last child of `parent`; nullptr (logged) without the template.
    static RwardItem* Create(engine::Transform& parent);
};

}  // namespace game
