/*
 * Reads and writes the inventory rows of one account through prepared SQL statements. The account
 * id is bound as ?1 in every statement here, so an entry id that belongs to another account finds,
 * changes and deletes nothing. Both queries build their items with the same row reader. Items are
 * handed out as copies, so a change to one reaches the table through update().
 */
#include "server/Inventory.h"

namespace game {
namespace {

// Columns are read by position, so both SELECT lists must keep this order, from id to status.
InventoryItem readItem(const Statement& st) {
    InventoryItem item;
    item.id = st.integer(0);
    item.itemId = st.text(1);
    item.type = st.int32(2);
    item.subtype = st.int32(3);
    item.quality = st.int32(4);
    item.lv = st.int32(5);
    item.status = st.int32(6);
    return item;
}

}  // namespace

std::vector<InventoryItem> Inventory::all() const {
    Statement& st = db_.prepare(
        "SELECT id, item_id, type, subtype, quality, lv, status FROM inventory WHERE account_id = ?1 ORDER "
        "BY id");
    st.bind(1, accountId_);
    std::vector<InventoryItem> items;
    while (st.step()) items.push_back(readItem(st));
    return items;
}

std::optional<InventoryItem> Inventory::find(std::int64_t id) const {
    Statement& st = db_.prepare(
        "SELECT id, item_id, type, subtype, quality, lv, status FROM inventory WHERE account_id = ?1 AND id "
        "= ?2");
    st.with(accountId_, id);
    if (!st.step()) return std::nullopt;
    // The row is copied out before the reset, because the columns are read from the statement's
    // current row.
    InventoryItem item = readItem(st);
    st.reset();
    return item;
}

InventoryItem Inventory::add(InventoryItem item) {
    db_.prepare(
           "INSERT INTO inventory (account_id, item_id, type, subtype, quality, lv, status) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .with(accountId_, item.itemId, item.type, item.subtype, item.quality, item.lv, item.status)
        .run();
    // The database assigns the id, so one set by the caller is not inserted and is overwritten
    // here.
    item.id = db_.lastInsertId();
    return item;
}

void Inventory::update(const InventoryItem& item) {
    db_.prepare(
           "UPDATE inventory SET item_id = ?3, type = ?4, subtype = ?5, quality = ?6, lv = ?7, status = ?8 "
           "WHERE account_id = ?1 AND id = ?2")
        .with(accountId_, item.id, item.itemId, item.type, item.subtype, item.quality, item.lv, item.status)
        .run();
}

void Inventory::remove(std::int64_t id) {
    db_.prepare("DELETE FROM inventory WHERE account_id = ?1 AND id = ?2").with(accountId_, id).run();
}

// The kept entry is left as it is, whatever its status: marking it in use is up to the caller.
void Inventory::freeOthersInSlot(const InventoryItem& keep) {
    db_.prepare(
           "UPDATE inventory SET status = ?5 WHERE account_id = ?1 AND type = ?2 AND subtype = ?3 AND id <> "
           "?4 "
           "AND status = ?6")
        .with(accountId_, keep.type, keep.subtype, keep.id, kStatusFree, kStatusInUse)
        .run();
}

}  // namespace game
