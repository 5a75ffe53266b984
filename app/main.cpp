// The game executable: opens the portrait window on the first scene and runs
// until the window is closed or the game quits.
//
//   game [--headless] [--frames N]
//
// --headless opens the window offscreen (no display needed) at a fixed step;
// --frames N ends after N frames. GAME_ASSETS overrides the asset folder.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/SdlWindow.h"
#include "engine/app/WindowRunner.h"
#include "engine/base/Log.h"
#include "engine/res/Preferences.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

constexpr const char* kWindowTitle = "Invaders";
constexpr const char* kDataFolder = "invaders";  // under the user's data folder, shared with the local server
constexpr const char* kPreferencesFile = "preferences";
constexpr std::string_view kFirstScene = "Empty";

struct Options {
    bool headless = false;
    std::int64_t frames = 0;  // 0: until closed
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
        } else {
            options.valid = false;
        }
    }
    return options;
}

void registerScenes() {
    // Until the game's own scenes exist: an empty portrait scene with its camera.
    engine::SceneManager::registerScene(std::string(kFirstScene),
                                        [] { engine::SceneObject::create("Main Camera"); });
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (!options.valid) {
        engine::Log::error("Usage: game [--headless] [--frames N]");
        return 2;
    }
    if (const char* assets = std::getenv("GAME_ASSETS"); assets && *assets)
        engine::Resources::setRoot(assets);

    auto window = engine::SdlWindow::open(kWindowTitle, options.headless);
    if (!window) return 1;

    engine::Preferences& prefs = engine::Preferences::instance();
    prefs.openFile(engine::Preferences::userDataFolder(kDataFolder) / kPreferencesFile);

    engine::Time::setTargetFrameRate(engine::Time::kDefaultFrameRate);
    registerScenes();
    engine::SceneManager::loadScene(kFirstScene);

    engine::FrameLoop loop;
    engine::WindowRunner runner(*window, loop);
    runner.run(options.frames, options.headless);

    engine::Application::reset();  // onDestroy hooks run while everything still exists
    prefs.save();                   // after the hooks, which may still write preferences
    return 0;
}
