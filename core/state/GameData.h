#pragma once

#include <memory>

#include "core/state/PlayerData.h"

namespace game {

class GameData {
public:
    // The one PlayerData, unset until the end of start-up.
    static inline std::unique_ptr<::game::PlayerData> PlayerData;
};

}  // namespace game
