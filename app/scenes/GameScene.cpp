#include "app/scenes/GameScene.h"

#include <string>

#include "app/scenes/BattleReadout.h"
#include "battle/sim/BattleWorld.h"
#include "battle/world/GameManager.h"
#include "battle/world/LevelManager.h"
#include "engine/app/FrameLoop.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

namespace w = engine::widgets;

constexpr engine::Color kBattleSky{0.08f, 0.08f, 0.10f, 1};
constexpr engine::Vec2 kReadoutPosition{0, 760};
constexpr engine::Vec2 kReadoutSize{1000, 320};
constexpr int kReadoutFontSize = 44;
constexpr engine::Color kReadoutColor{1, 1, 1, 1};
constexpr engine::Color kReadoutShade{0, 0, 0, 0.55f};
constexpr engine::Vec2 kErrorSize{960, 400};
constexpr int kErrorFontSize = 48;
constexpr engine::Color kErrorColor{1, 0.45f, 0.4f, 1};
constexpr engine::Vec2 kLeavePosition{0, -820};
constexpr engine::Vec2 kLeaveSize{360, 120};
constexpr engine::Color kLeaveColor{0.62f, 0.24f, 0.22f, 1};
constexpr int kLeaveFontSize = 44;

void BuildCamera() {
    engine::SceneObject& camera = engine::SceneObject::create(GameScene::kCameraName);
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    auto& view = camera.addComponent<engine::Camera>();
    view.setBackgroundColor(kBattleSky);
    view.setOrthographicSize(game::LevelManager::kInitialCameraSize);
}

engine::Text& BuildInterface() {
    engine::Canvas& canvas = w::canvas(GameScene::kCanvasName);
    auto& readout = canvas.sceneObject().addComponent<BattleReadout>();
    w::image("ReadoutShade", canvas.transform(), kReadoutPosition, kReadoutSize, kReadoutShade)
        .setRaycastTarget(false);
    readout.textReadout = &w::text("Readout", canvas.transform(), kReadoutPosition, kReadoutSize, "",
                                   kReadoutFontSize, engine::TextAnchor::MiddleCenter, kReadoutColor);
    readout.textReadout->setRaycastTarget(false);
    engine::Button& leave =
        w::button("BtnLeave", canvas.transform(), kLeavePosition, kLeaveSize, kLeaveColor);
    w::text("Text", leave.transform(), {}, kLeaveSize, "Leave", kLeaveFontSize).setRaycastTarget(false);
    readout.btnLeave = &leave;
    engine::Text& error = w::text(GameScene::kErrorName, canvas.transform(), {}, kErrorSize, "",
                                  kErrorFontSize, engine::TextAnchor::MiddleCenter, kErrorColor);
    error.setRaycastTarget(false);
    error.sceneObject().setActive(false);
    return error;
}

}  // namespace

void GameScene::Build() {
    game::BattleWorld::Default().Reset();
    BuildCamera();
    engine::SceneObject::create(kRootName);
    engine::Text& error = BuildInterface();
    engine::SceneObject::create("LevelManager").addComponent<game::LevelManager>();
    // Last: its creation runs the whole start and needs every other manager registered.
    auto& game = engine::SceneObject::create("GameManager").addComponent<game::GameManager>();
    game.textError = &error;
}

void GameScene::AttachSimulation(engine::FrameLoop& loop) {
    loop.addStageHandler(engine::FrameStage::Simulation, [](float scaledDelta, float) {
        if (game::GameManager::Current()) game::BattleWorld::Default().Update(scaledDelta);
    });
}

}  // namespace app
