#pragma once
// A stand-in for the lobby until it exists: a screen that says where the
// player is and what the account holds.

#include <string>

namespace app {

class PlaceholderScenes {
public:
    static void BuildLobby();

    // What the screen says, from the player state.
    static std::string LobbyText();
};

}  // namespace app
