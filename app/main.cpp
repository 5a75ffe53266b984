// The game executable: opens the portrait window on the first scene and runs
// until the window is closed or the game quits.
//
//   game [--headless] [--frames N] [--capture FILE.png] [--script FILE]
//
// --headless opens the window offscreen (no display needed) at a fixed step;
// --frames N ends after N frames; --capture saves the last frame as a PNG;
// --script runs the steps of a WindowScript file in place of a player and
// ends with it (exit status 1 when a step fails).
// GAME_ASSETS overrides the asset folder.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/startup/StartupScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameScenes.h"
#include "battle/sim/SpriteSheetDrawing.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/SdlWindow.h"
#include "engine/app/UiStages.h"
#include "engine/app/WindowPresenter.h"
#include "engine/app/WindowRunner.h"
#include "engine/app/WindowScript.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EventFile.h"
#include "engine/sdk/VideoOverlay.h"
#include "engine/time/Time.h"

namespace {

constexpr const char* kWindowTitle = "Invaders";
constexpr const char* kDataFolder = "invaders";  // under the user's data folder, shared with the local server
constexpr const char* kPreferencesFile = "preferences";
constexpr const char* kEventsFile =
    "analytics.jsonl";  // what the analytics and attribution stand-ins were sent
constexpr std::string_view kFirstScene = game::StartupScene::kSceneName;

struct Options {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until closed
    std::string capture;      // PNG of the last frame, when set
    std::string script;       // WindowScript file, when set
    bool valid = true;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.frames);
            if (error != std::errc{} || end != value.data() + value.size() || options.frames < 0)
                options.valid = false;
        } else if (arg == "--capture" && i + 1 < argc) {
            options.capture = argv[++i];
        } else if (arg == "--script" && i + 1 < argc) {
            options.script = argv[++i];
        } else {
            options.valid = false;
        }
    }
    return options;
}

// Draws the current screen once more into memory and saves it.
void capture(engine::FrameRenderer& frame, const std::string& file) {
    engine::OffscreenTarget target(engine::Screen::width(), engine::Screen::height());
    if (!target.valid()) return;
    frame.render(target.renderer());
    if (target.savePng(file)) engine::Log::info("captured " + file);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (!options.valid) {
        engine::Log::error("Usage: game [--headless] [--frames N] [--capture FILE.png] [--script FILE]");
        return 2;
    }
    std::optional<engine::WindowScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = engine::WindowScript::load(options.script, error);
        if (!script) {
            engine::Log::error("script: " + error);
            return 2;
        }
    }
    if (const char* assets = std::getenv("GAME_ASSETS"); assets && *assets)
        engine::Resources::setRoot(assets);

    auto window = engine::SdlWindow::open(kWindowTitle, options.headless);
    if (!window) return 1;

    const std::filesystem::path dataFolder = engine::Preferences::userDataFolder(kDataFolder);
    engine::Preferences& prefs = engine::Preferences::instance();
    prefs.openFile(dataFolder / kPreferencesFile);
    engine::EventFile::instance().setPath(dataFolder / kEventsFile);
    // In the window a video is an overlay the player watches or skips; offscreen runs decide by the settings.
    if (!options.headless)
        engine::AdMediation::instance().setPresenter(std::make_shared<engine::VideoOverlayPresenter>());

    engine::Time::setTargetFrameRate(engine::Time::kDefaultFrameRate);
    if (!app::GameScenes::Register()) return 1;
    engine::SceneManager::loadScene(kFirstScene);

    // Offscreen runs stay silent; a window without a sound card plays on without it.
    if (!options.headless) engine::Audio::setBackend(engine::MixerAudioBackend::open());

    engine::FrameLoop loop;
    engine::UiStages::install(loop);
    app::GameScene::AttachSimulation(loop);
    engine::WindowPresenter presenter(*window, loop);
    // The battle's entity sprites, over the scene and under the interface.
    presenter.frameRenderer().addWorldLayer(&game::SpriteSheetDrawing::AddTo);
    if (script) script->attach(loop, presenter.frameRenderer());
    engine::WindowRunner runner(*window, loop);
    runner.run(options.frames, options.headless);
    if (!options.capture.empty()) capture(presenter.frameRenderer(), options.capture);

    engine::Application::reset();  // onDestroy hooks run while everything still exists
    prefs.save();                  // after the hooks, which may still write preferences
    engine::Audio::setBackend(nullptr);
    return script && (script->failed() || !script->finished()) ? 1 : 0;
}
