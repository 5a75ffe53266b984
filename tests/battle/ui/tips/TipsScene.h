#pragma once
// The first fight's tips as the HUD places them, over a stand-in of the HUD's
// joystick root (scale 3 shown, 0 hidden) and the scene-change overlay.

#include <string>

#include "battle/ui/BattleTutorialTips.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LoadingInterludePanel.h"

namespace game::tipstest {

inline constexpr const char* kTipText = "Canvas/GameGuidePanel/transTip/textTip";
inline constexpr const char* kTip = "Canvas/GameGuidePanel/transTip";
inline constexpr const char* kMask = "Canvas/GameGuidePanel/btnMask";
inline constexpr const char* kHint = "Canvas/TapToGuidePanel";
inline constexpr const char* kHintArea = "Canvas/TapToGuidePanel/btnClose";
inline constexpr const char* kJoystick = "Canvas/Joystick";
inline constexpr float kShownScale = 3;

struct TipsScene {
    BattleTutorialTips::Panels panels;
    engine::Ref<engine::SceneObject> joystick;

    // On the scene's canvas (a new one without): the joystick, the tips and the overlay on top.
    static TipsScene Build() {
        TipsScene scene;
        engine::SceneObject* existing = engine::SceneManager::find("Canvas");
        engine::Transform& canvas =
            existing ? existing->transform() : engine::widgets::canvas("Canvas").transform();
        engine::SceneObject& joystick = engine::widgets::object("Joystick", canvas, {0, -600}, {300, 300});
        joystick.transform().setLocalScale({0, 0, 1});  // as the opening leaves it for a new player
        scene.joystick = &joystick;
        engine::Ref<engine::SceneObject> root = &joystick;
        auto show = [root](bool shown) {
            const float s = shown ? kShownScale : 0;
            if (root) root->transform().setLocalScale({s, s, 1});
        };
        scene.panels = BattleTutorialTips::Place(canvas, show);
        LoadingInterludePanel::RegisterPrefab();
        const engine::Ref<engine::SceneObject> overlay =
            engine::Prefabs::instantiate(LoadingInterludePanel::kPrefabPath, &canvas);
        overlay->setName(LoadingInterludePanel::kRootName);
        overlay->getComponent<LoadingInterludePanel>()->ControlJoystickShow = show;
        return scene;
    }
    bool JoystickShown() const { return joystick && joystick->transform().localScale().x == kShownScale; }
};

}  // namespace game::tipstest
