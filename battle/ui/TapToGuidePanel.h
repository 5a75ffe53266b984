#pragma once
// The first fight's tap hint: a hand that shows how to drag the joystick,
// with the fight paused. The player's tap finishes the movement tutorial on
// the server, opens the warning tip and lets the fight run at time scale 1.
// Hiding the hint by any other means does the same.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class GameGuidePanel;

class TapToGuidePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TapToGuidePanel";
    static constexpr const char* kRootName = "TapToGuidePanel";
    static constexpr const char* kHandName = "moveImg";
    static constexpr const char* kCloseName = "btnClose";
    static constexpr const char* kGuideName = "guide_control";
    static constexpr float kHandLowY = -300;
    static constexpr float kHandSeconds = 0.75f;

    static void RegisterPrefab();

    engine::Ref<engine::Image> moveImg;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<GameGuidePanel> guidePanel;  // bound by BattleTutorialTips::Place

    void OpenPanel();
    void Close();

protected:
    void onDisable() override;

private:
    engine::Tween handTween_;
    float handY_ = 0;    // where the hand was placed
    bool open_ = false;  // shown by OpenPanel and not closed since
};

}  // namespace game
