#pragma once
// The game's scenes in build order, as the game executable and the tests that
// run the whole game register them: the start-up scene first, then "Lobby",
// "Loading" and the battle scene "Game" at build index 3.
//
// Until the battle exists, "Game" is a placeholder that says where the player is.

#include <string_view>

namespace app {

class GameScenes {
public:
    static constexpr std::string_view kLobby = "Lobby";
    static constexpr std::string_view kGame = "Game";

    // Registers every scene and installs the server-error dialog for the
    // requests; false (logged) when the battle scene did not get the build
    // index the loading scene opens.
    static bool Register();
};

}  // namespace app
