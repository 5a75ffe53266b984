#pragma once
// A stand-in for the battle scene until it exists: a screen that says where
// the player is.

#include <string>

namespace app {

class PlaceholderScenes {
public:
    static void BuildGame();

    // What the screen says, from the player state.
    static std::string GameText();
};

}  // namespace app
