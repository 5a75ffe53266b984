#pragma once
// The first fight's text tips, one at a time: a tip may dim the fight behind
// a full-screen mask that closes it on a tap, pause the fight, and close
// itself after some seconds of real time. Closing the first tip of the scene
// opens the tap hint, shows the joystick and opens the second tip.
//
// A tip's self-closing timer is not stopped by an earlier close: when it ends
// it closes whatever tip is shown then.

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class TapToGuidePanel;

class GameGuidePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/GameGuidePanel";
    static constexpr const char* kRootName = "GameGuidePanel";
    static constexpr const char* kMaskName = "btnMask";
    static constexpr const char* kTipName = "transTip";
    static constexpr const char* kTextName = "textTip";

    // The tips' texts (static_language_list ids) and timings.
    static constexpr const char* kWelcomeTip = "ui_tip_control";
    static constexpr const char* kMoveTip = "ui_tip_gems";
    static constexpr const char* kWaveTip = "ui_tip_wave";
    static constexpr float kWelcomeSeconds = 6;
    static constexpr float kWaveSeconds = 5;

    static void RegisterPrefab();

    engine::Ref<engine::Button> btnMask;
    engine::Ref<engine::Text> textTip;
    engine::Ref<engine::Transform> transTip;
    int Index = 0;  // tips opened in this scene

    // Bound by whoever places the tips (BattleTutorialTips::Place).
    engine::Ref<TapToGuidePanel> tapToGuide;
    std::function<void(bool)> joystickShow;  // the HUD's ControlJoystickShow

    void OpenPanel(const std::string& tip, bool isShowMask, bool isPause, float autoTime);
    void ClosePanel();
    // Opens the second tip.
    void DelayOpen();
};

}  // namespace game
