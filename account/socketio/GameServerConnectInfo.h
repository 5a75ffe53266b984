#pragma once

#include <string>

namespace game {

struct GameServerConnectInfo {
    std::string gameServer;
    std::string token;  // the player's credential: sent in the handshake, never logged
    std::string gameKind;
};

}  // namespace game
