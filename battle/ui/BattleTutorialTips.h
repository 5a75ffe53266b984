#pragma once
// Entry point of the first fight's tips for the battle HUD: places the tip
// panel and the tap hint under the HUD's canvas, linked to each other and to
// the HUD's joystick, and opens the first tip when the battle scene starts
// for a player who has not finished the movement tutorial ("guide_control").
//
//   auto tips = BattleTutorialTips::Place(canvas, [this](bool show) { ControlJoystickShow(show); });
//   GameGuidePanel = tips.guide;  TapToGuidePanel = tips.tap;
//   ... at the scene's start, after the level-up pool: BattleTutorialTips::OpenFirstTip(*GameGuidePanel);

#include <functional>

#include "battle/ui/GameGuidePanel.h"
#include "battle/ui/TapToGuidePanel.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class BattleTutorialTips {
public:
    struct Panels {
        engine::Ref<GameGuidePanel> guide;
        engine::Ref<TapToGuidePanel> tap;
    };

    // Registers both templates (idempotent).
    static void RegisterPrefabs();
    // Both panels, hidden, the hint under the tips (the second tip shows
    // over the hint without taking its taps).
    static Panels Place(engine::Transform& canvas, std::function<void(bool)> joystickShow);
    // Tip 1 (mask, pause, closing by itself) unless the tutorial is done;
    // true when it opened.
    static bool OpenFirstTip(GameGuidePanel& panel);
};

}  // namespace game
