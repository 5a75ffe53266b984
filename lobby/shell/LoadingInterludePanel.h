#pragma once
// The scene-change overlay: an icon that shrinks to cover the screen before a
// scene load and grows to uncover it after. In the battle scene ("Game") it
// plays the opening over the fight, with the joystick hidden; a player who has
// not finished the first fight's tutorial gets the joystick from the tips.
//
// Icon is a weak handle, unset between scenes: ScaleDown without an overlay
// runs its action at once (logged) rather than touching a gone object.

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
    static constexpr const char* kBattleSceneName = "Game";
    static constexpr float timeSpeed = 0.25f;
    // The battle's opening: the icon stays shrunk this long, then grows.
    static constexpr float kOpeningHoldSeconds = 0.75f;
    static constexpr float kGrownScale = 2;
    static constexpr float kUncoverSeconds = timeSpeed + 0.25f;

    static void RegisterPrefab();

    // The overlay's icon in the current scene; unset between scenes.
    static inline engine::Ref<engine::Transform> Icon;

    // Covers the screen, then runs `action`.
    static void ScaleDown(std::function<void()> action);
    // Uncovers the screen, runs `action` and hides the overlay.
    static void ScaleUp(std::function<void()> action);

    // The battle HUD's ControlJoystickShow, set by the battle scene when it
    // places the overlay; unset elsewhere.
    std::function<void(bool)> ControlJoystickShow;

    // A cover or uncover has started: the first frame no longer hides the overlay.
    void MarkInUse() { inUse_ = true; }

protected:
    void awake() override;
    void start() override;

private:
    void PlayBattleOpening();

    bool inUse_ = false;
};

}  // namespace game
