#pragma once
// Stand-ins for the lobby and the battle scene until those exist: a screen
// that says where the player is and what the account holds.

#include <string>

namespace app {

class PlaceholderScenes {
public:
    static void BuildLobby();
    static void BuildGame();

    // What the screens say, from the player state.
    static std::string LobbyText();
    static std::string GameText();
};

}  // namespace app
