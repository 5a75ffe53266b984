#pragma once
// Reply of the energy recovery.

#include <cstdint>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

struct recoverEnergyBody {
    std::int64_t energyTimer = 0;  // moment the current energy period began, or 0
    int energy = 0;
    bool operator==(const recoverEnergyBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(recoverEnergyBody);

struct RecoverEnergyData {
    Header header;
    recoverEnergyBody body;
    bool operator==(const RecoverEnergyData&) const = default;
};
GAME_REPLY_JSON_DECLARE(RecoverEnergyData);

}  // namespace game
