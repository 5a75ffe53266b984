#pragma once
// A screen of every common widget, built in code, that the play command opens
// until the game's own scenes take over, and that tests drive headless:
// a filled bar with a button and a toggle, a scrolling grid of cells, a panel
// that covers the screen, and a joystick that steers a square in the world.

#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace app {

class WidgetTestScreen : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "WidgetTest";
    static constexpr int kCellCount = 30;
    static constexpr int kCellsPerRow = 5;
    static constexpr float kCellSize = 180;
    static constexpr float kCellSpacing = 20;
    static constexpr float kFillStep = 0.1f;
    static constexpr float kHeroSpeed = 3;  // world units per second at full deflection

    // Builds the whole screen into the active scene.
    static void build();

    void addFill();
    void selectCell(int index);
    void openPanel();
    void closePanel();

private:
    friend class WidgetTestScreenBuilder;
    void showFill(float amount);

    engine::Ref<engine::Image> fill_;
    engine::Ref<engine::Text> fillText_;
    engine::Ref<engine::Text> selected_;
    engine::Ref<engine::Toggle> greyToggle_;
    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::SceneObject> hero_;
};

}  // namespace app
