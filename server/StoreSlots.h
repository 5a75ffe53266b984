#pragma once
// The shop's per-day offers of one account: the supply crates, the gold packs
// and the daily goods, each with what is left of its free, video and paid takes.

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

enum class SlotKind : int { SupplyCrate = 1, GoldPack = 2, DailyGoods = 3 };

struct StoreSlot {
    int slot = 0;       // crate id, gold pack id, or daily goods position from 1
    int productId = 0;  // daily goods only
    int totallyFree = 0;
    int watchAds = 0;
    int currencyPay = 0;
};

class StoreSlots {
public:
    StoreSlots(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    std::vector<StoreSlot> all(SlotKind kind) const;
    std::optional<StoreSlot> find(SlotKind kind, int slot) const;
    void put(SlotKind kind, const StoreSlot& slot);
    void clear(SlotKind kind);

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
