#pragma once
// The scenes of start-up that the game opens before the lobby: the start-up
// scene itself (the game's first scene) and the loading scene that leads into
// a battle. Both are built in code, with the object names the behaviours look up.

#include <string_view>

namespace game {

class StartupScene {
public:
    static constexpr std::string_view kSceneName = "Login";
    // Camera, the ad and analysis services (kept across scenes), and the canvas
    // with the Login behaviour, its four images, the bar and the labels.
    static void Build();
};

class LoadingScene {
public:
    static constexpr std::string_view kSceneName = "Loading";
    // Camera and a canvas with a "Loading" label; its behaviour opens the next scene.
    static void Build();
};

}  // namespace game
