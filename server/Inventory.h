#pragma once
// An account's inventory entries: characters and equipment with ids that are
// never reused (drawings and bottles are counters of the account row).

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class ItemKind : int { Character = 1, Equipment = 2, Drawing = 3, ExpBottle = 4 };

inline constexpr int kStatusFree = 1;
inline constexpr int kStatusInUse = 2;  // the hero in use, or gear worn
inline constexpr int kCharacterSlot = 1;

struct InventoryItem {
    std::int64_t id = 0;
    std::string itemId;
    int type = 0;
    int subtype = 0;
    int quality = 0;
    int lv = 1;
    int status = kStatusFree;

    bool isCharacter() const { return type == static_cast<int>(ItemKind::Character); }
    bool isEquipment() const { return type == static_cast<int>(ItemKind::Equipment); }
};

class Inventory {
public:
    Inventory(Database& db, std::int64_t accountId) : db_(db), accountId_(accountId) {}

    std::vector<InventoryItem> all() const;
    // The entry when it belongs to this account.
    std::optional<InventoryItem> find(std::int64_t id) const;
    // Adds the entry; its id is assigned and returned in the copy.
    InventoryItem add(InventoryItem item);
    void update(const InventoryItem& item);
    void remove(std::int64_t id);
    // Sets every other entry of this type and slot that is in use to free.
    void freeOthersInSlot(const InventoryItem& keep);

private:
    Database& db_;
    std::int64_t accountId_;
};

}  // namespace game
