#pragma once
// The scene-change overlay: an icon that shrinks to cover the screen before a
// scene load and grows to uncover it after.

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class LoadingInterludePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/LoadingInterludePanel";
    static constexpr const char* kRootName = "LoadingInterludePanel";
    static constexpr const char* kIconName = "icon";
    static constexpr float timeSpeed = 0.25f;

    static void RegisterPrefab();

    // The overlay's icon in the current scene; unset between scenes.
    static inline engine::Ref<engine::Transform> Icon;

    // Covers the screen, then runs `action`.
    static void ScaleDown(std::function<void()> action);
    // Uncovers the screen, runs `action` and hides the overlay.
    static void ScaleUp(std::function<void()> action);

protected:
    void awake() override;
};

}  // namespace game
