/*
 * Reads and writes an account's store_slots rows, one for each kind and slot number, through
 * statements that the Database prepares. all and find share readSlot, so their SELECT lists must
 * keep the same column order.
 */
#include "server/StoreSlots.h"

namespace game {
namespace {

StoreSlot readSlot(const Statement& st) {
    StoreSlot slot;
    slot.slot = st.int32(0);
    slot.productId = st.int32(1);
    slot.totallyFree = st.int32(2);
    slot.watchAds = st.int32(3);
    slot.currencyPay = st.int32(4);
    return slot;
}

}  // namespace

std::vector<StoreSlot> StoreSlots::all(SlotKind kind) const {
    Statement& st = db_.prepare(
        "SELECT slot, product_id, totally_free, watch_ads, currency_pay FROM store_slots "
        "WHERE account_id = ?1 AND kind = ?2 ORDER BY slot");
    st.with(accountId_, static_cast<int>(kind));
    std::vector<StoreSlot> slots;
    while (st.step()) slots.push_back(readSlot(st));
    return slots;
}

std::optional<StoreSlot> StoreSlots::find(SlotKind kind, int slot) const {
    Statement& st = db_.prepare(
        "SELECT slot, product_id, totally_free, watch_ads, currency_pay FROM store_slots "
        "WHERE account_id = ?1 AND kind = ?2 AND slot = ?3");
    st.with(accountId_, static_cast<int>(kind), slot);
    if (!st.step()) return std::nullopt;
    StoreSlot found = readSlot(st);
    // find stops at the first row, as the key matches no second one, so the reset ends the read.
    // It comes after readSlot has copied the columns out.
    st.reset();
    return found;
}

void StoreSlots::put(SlotKind kind, const StoreSlot& slot) {
    // Inserts or overwrites by account, kind and slot, so callers needn't know whether the row
    // exists; the counts are replaced, not added to.
    db_.prepare(
           "INSERT INTO store_slots (account_id, kind, slot, product_id, totally_free, watch_ads, "
           "currency_pay) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (account_id, kind, slot) DO UPDATE SET "
           "product_id = excluded.product_id, totally_free = excluded.totally_free, "
           "watch_ads = excluded.watch_ads, currency_pay = excluded.currency_pay")
        .with(accountId_, static_cast<int>(kind), slot.slot, slot.productId, slot.totallyFree, slot.watchAds,
              slot.currencyPay)
        .run();
}

void StoreSlots::clear(SlotKind kind) {
    db_.prepare("DELETE FROM store_slots WHERE account_id = ?1 AND kind = ?2")
        .with(accountId_, static_cast<int>(kind))
        .run();
}

}  // namespace game
