#pragma once
// The merge-all result: a merge animation decorated for equipment or heroes,
// then the items the server returned in the rewards popup, the consumed
// items gone from the lobby, and back to the merge screen of the result's kind.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Image;
}  // namespace engine

namespace game {

class AniSyntheticView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/AniSyntheticView";
    static constexpr const char* kRootName = "AniSyntheticView";
    static constexpr const char* kClipName = "merge";
    static constexpr int kHeroes = 1;
    static constexpr int kEquipment = 2;
    static constexpr float kClipSeconds = 1.5f;

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_exit;
    std::vector<engine::Ref<engine::Image>> roles;
    std::vector<engine::Ref<engine::Image>> equips;
    engine::Ref<engine::Animator> animator;
    bool isEquip = false;

    // The decoration: kHeroes shows `roles`, kEquipment `equips`.
    void SetItemType(int type);
    // The end of the animation: the result and the removal of what was eaten.
    void AniEnd();
    void CloseView();

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
