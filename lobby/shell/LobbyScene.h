#pragma once
// The lobby scene built in code: the camera and the canvas "Canvas" with the
// main views, the top and bottom bars, the popups, the tooltips, the
// flying-icon layer, the tutorial mask and the scene-change overlay, bound to
// the lobby controller, which opens the lobby when the scene is built.

#include <string_view>

namespace game {

class LobbyScene {
public:
    static constexpr std::string_view kSceneName = "Lobby";
    static constexpr const char* kBaseViewName = "BaseView";

    // Registers every template the lobby builds from (idempotent).
    static void RegisterPrefabs();
    // Builds the scene (registering the templates first).
    static void Build();
};

}  // namespace game
