/*
 * Nests the counters two levels deep, as body.purchaseEnergy, with the status header beside body.
 */
#pragma once
// Reply of the energy purchases left.

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

// A missing key leaves its counter at 0, but null is an error, since null is not accepted for a
// number.
struct PurchaseEnergy {
    int watchAds = 0;
    int currencyPay = 0;
    bool operator==(const PurchaseEnergy&) const = default;
};
GAME_REPLY_JSON_DECLARE(PurchaseEnergy);

struct PurchaseEnergyBody {
    PurchaseEnergy purchaseEnergy;
    bool operator==(const PurchaseEnergyBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(PurchaseEnergyBody);

struct PurchaseEnergyData {
    Header header;
    PurchaseEnergyBody body;
    bool operator==(const PurchaseEnergyData&) const = default;
};
GAME_REPLY_JSON_DECLARE(PurchaseEnergyData);

}  // namespace game
