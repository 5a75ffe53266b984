#pragma once
// Operation codes of a socket protocol this game does not speak. Only the
// codes known here are listed.

namespace game {

class CommunicateDefines {
public:
    static constexpr int OpPing = -1;
    static constexpr int OpRegister = 2;
    static constexpr int OpGetPlayerData = 3;
    static constexpr int OpLogin = 5200;
};

}  // namespace game
