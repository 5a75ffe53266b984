/*
 * Models the store reply as a header and a body that wraps one Store, which gathers the counters
 * and the lists of offers. The records hold values and no rules; members start at zero or empty.
 */
#pragma once
// Reply of the store state: crate keys and free draws, offers, bought gift bags.

#include <cstdint>
#include <vector>

#include "protocol/Header.h"
#include "protocol/ReplyRecordsFwd.h"

namespace game {

// An entry carries no id, so its position in Store's list is all that tells one crate from
// another. GoldPurchase works the same way, while DailyGoods names its product.
struct SupplyCrate {
    int totallyFree = 0;
    int watchAds = 0;
    int currencyPay = 0;
    bool operator==(const SupplyCrate&) const = default;
};
GAME_REPLY_JSON_DECLARE(SupplyCrate);

struct GoldPurchase {
    int totallyFree = 0;
    int watchAds = 0;
    bool operator==(const GoldPurchase&) const = default;
};
GAME_REPLY_JSON_DECLARE(GoldPurchase);

struct DailyGoods {
    int productId = 0;
    int totallyFree = 0;
    int watchAds = 0;
    int currencyPay = 0;
    bool operator==(const DailyGoods&) const = default;
};
GAME_REPLY_JSON_DECLARE(DailyGoods);

struct Store {
    int whiteSheepKey = 0;
    // This and freeBlackSheepBox are 64-bit, unlike the counts around them, so values above
    // 2147483647 fit.
    std::int64_t freeWhiteSheepBox = 0;
    int blackSheepKey = 0;
    std::int64_t freeBlackSheepBox = 0;
    int blackSheepGuarantee = 0;
    std::vector<SupplyCrate> supplyCrate;
    std::vector<GoldPurchase> goldPurchase;
    std::vector<DailyGoods> dailyGoods;
    std::vector<int> spree;  // product ids of the gift bags already bought
    int whiteSheepGuarantee = 0;
    bool operator==(const Store&) const = default;
};
GAME_REPLY_JSON_DECLARE(Store);

struct StoreBody {
    Store store;
    bool operator==(const StoreBody&) const = default;
};
GAME_REPLY_JSON_DECLARE(StoreBody);

struct StoreData {
    Header header;
    StoreBody body;
    bool operator==(const StoreData&) const = default;
};
GAME_REPLY_JSON_DECLARE(StoreData);

}  // namespace game
