/*
 * Assembles the battle scene in code and hooks the battle world into the frame loop. Build starts
 * from a reset world, then makes the camera, the managers and the interface, and creates the game
 * manager once all of these are in place. The joystick component made with the camera is passed on
 * to the interface step, which binds it to the HUD's stick. AttachSimulation is separate from
 * Build: its handler belongs to the loop and looks for a current game manager each frame.
 */
#include "app/scenes/GameScene.h"

#include <iterator>
#include <string>

#include "battle/results/GameOverPanel.h"
#include "battle/results/GameWinPanel.h"
#include "battle/services/IBattleHeroManager.h"
#include "battle/services/ISpawner.h"
#include "battle/sim/BattleWorld.h"
#include "battle/ui/UIManager.h"
#include "battle/world/BossFactory.h"
#include "battle/world/GameManager.h"
#include "battle/world/HeroJoystick.h"
#include "battle/world/HeroManager.h"
#include "battle/world/LevelManager.h"
#include "battle/world/Spawner.h"
#include "core/audio/SoundManager.h"
#include "engine/app/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LoadingInterludePanel.h"

namespace app {
namespace {

namespace w = engine::widgets;

constexpr engine::Color kBattleSky{0.08f, 0.08f, 0.10f, 1};
constexpr const char* kMusic[] = {"Sounds/bgm0", "Sounds/bgm1", "Sounds/bgm2", "Sounds/bgm3"};
constexpr engine::Vec2 kErrorSize{960, 400};
constexpr int kErrorFontSize = 48;
constexpr engine::Color kErrorColor{1, 0.45f, 0.4f, 1};

// Returns the hero joystick that sits on the camera object, because the on-screen stick it must be
// bound to does not exist until BuildInterface has made the HUD.
game::HeroJoystick& BuildCamera() {
    engine::SceneObject& camera = engine::SceneObject::create(GameScene::kCameraName);
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    auto& view = camera.addComponent<engine::Camera>();
    view.setBackgroundColor(kBattleSky);
    view.setOrthographicSize(game::LevelManager::kInitialCameraSize);
    return camera.addComponent<game::HeroJoystick>();
}

// The spawner and the hero manager are created only when no instance is registered, so a second
// one never competes with one already there. The other managers are made anew on each build.
void BuildWorldSingletons() {
    auto& sound = engine::SceneObject::create("SoundManager").addComponent<game::SoundManager>();
    sound.bgmClips.assign(std::begin(kMusic), std::end(kMusic));
    if (!game::ISpawner::Instance()) engine::SceneObject::create("Spawner").addComponent<game::Spawner>();
    if (!game::IBattleHeroManager::Instance())
        engine::SceneObject::create("HeroManager").addComponent<game::HeroManager>();
    engine::SceneObject::create("LevelManager").addComponent<game::LevelManager>();
    engine::SceneObject::create("BossFactory").addComponent<game::BossFactory>();
}

// Makes a screen from its template under the canvas and leaves it inactive until something shows
// it. Screen must supply kPrefabPath and kRootName. A template that cannot be instantiated gives a
// null Ref, which the caller stores as it is.
template <class Screen>
engine::Ref<engine::SceneObject> PlaceHidden(engine::Transform& canvas) {
    const engine::Ref<engine::SceneObject> screen =
        engine::Prefabs::instantiate(Screen::kPrefabPath, &canvas);
    if (!screen) return nullptr;
    screen->setName(Screen::kRootName);
    screen->setActive(false);
    return screen;
}

// The HUD on its own canvas, the error line, the result screens and, last,
// the overlay that opens the fight. The error line; null when the HUD template is missing.
engine::Text* BuildInterface(game::HeroJoystick& joystick) {
    // Instantiated without a parent, since the HUD template is itself the canvas that the error
    // line, the result screens and the overlay are attached to.
    const engine::Ref<engine::SceneObject> hud =
        engine::Prefabs::instantiate(game::UIManager::kHudPrefabPath);
    // A missing template and a template without a UIManager end the same way: the error is logged,
    // null is returned and nothing below is built.
    game::UIManager* ui = hud ? hud->getComponent<game::UIManager>() : nullptr;
    if (!ui) {
        engine::Log::error("Game scene: no battle HUD \"" + std::string(game::UIManager::kHudPrefabPath) +
                           "\"");
        return nullptr;
    }
    // The scene's canvas, where the game finds it by name (the error dialog, the hero's bars).
    hud->setName(GameScene::kCanvasName);
    if (engine::Joystick* stick = ui->joystick.get()) joystick.Bind(*stick);
    engine::Transform& canvas = hud->transform();
    engine::Text& error = w::text(GameScene::kErrorName, canvas, {}, kErrorSize, "", kErrorFontSize,
                                  engine::TextAnchor::MiddleCenter, kErrorColor);
    // The error line lies across the middle of the HUD, so it must let touches through to the
    // controls below it. It starts hidden and with empty text.
    error.setRaycastTarget(false);
    error.sceneObject().setActive(false);
    // Over the HUD and its tips; the report shows one of them.
    ui->gameoverGO = PlaceHidden<game::GameOverPanel>(canvas);
    ui->gamewinGO = PlaceHidden<game::GameWinPanel>(canvas);
    if (const auto overlay =
            engine::Prefabs::instantiate(game::LoadingInterludePanel::kPrefabPath, &canvas)) {
        overlay->setName(game::LoadingInterludePanel::kRootName);
        // The overlay keeps this callback and calls it later, so it holds a Ref and checks it on
        // each call instead of keeping a raw pointer to the HUD.
        const engine::Ref<game::UIManager> self = ui;
        overlay->getComponent<game::LoadingInterludePanel>()->ControlJoystickShow = [self](bool show) {
            if (auto* hudManager = self.get()) hudManager->ControlJoystickShow(show);
        };
    }
    return &error;
}

}  // namespace

// The order matters. The world is reset before any manager can touch it, and the camera comes
// before the interface because BuildInterface needs its joystick.
void GameScene::Build() {
    game::BattleWorld::Default().Reset();
    game::HeroJoystick& joystick = BuildCamera();
    engine::SceneObject::create(kRootName);
    BuildWorldSingletons();
    // Null when the HUD could not be built; the build still goes on and hands that null to the
    // game manager as its textError.
    engine::Text* error = BuildInterface(joystick);
    // Last: its creation runs the whole start and needs every other manager
    // registered. The HUD builds its card pool on its first frame, after the
    // hero is in.
    auto& game = engine::SceneObject::create("GameManager").addComponent<game::GameManager>();
    game.textError = error;
}

void GameScene::AttachSimulation(engine::FrameLoop& loop) {
    // The handler captures nothing and asks for the current game manager every frame, so one
    // registration serves every later fight and does nothing in the other scenes. It uses the
    // scaled delta and ignores the second value, so a time scale of 0 leaves the battle world
    // standing still.
    loop.addStageHandler(engine::FrameStage::Simulation, [](float scaledDelta, float) {
        if (game::GameManager::Current()) game::BattleWorld::Default().Update(scaledDelta);
    });
}

}  // namespace app
