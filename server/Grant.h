#pragma once
// Gives an account what a reward holds and builds the reply's Reward at the
// same time, so the two cannot differ. Rewards carry gains only; drawings and
// experience bottles go into the reply as the new totals the account holds.

#include "protocol/ReplyRecords.h"
#include "server/Inventory.h"
#include "server/ServerTables.h"

#include <set>
#include <string>

namespace game {

class Session;

// Which amount of a reward row is given: the one the screen showing it shows.
enum class RewardAmount { Min, Max };

// Item keys of the item table that rewards name.
enum class ItemKey : int {
    Diamond = 2,
    Gold = 3,
    Gene = 4,
    ExpBottle = 5,
    FirstDrawing = 6,  // 6 to 10: drawings of gear slots 2 to 6
    LastDrawing = 10,
    Resurrection = 11,
    WhiteKey = 12,
    BlackKey = 13,
    Exp = 14,
    Energy = 15,
    AnyDrawing = 16,    // drawings of a slot the server picks
    AnyEquipment = 17,  // equipment pieces the server picks
    PatrolGold = 23,    // patrol time worth of gold
    PatrolExp = 24,
};

// What a reward-table row gives, by its ItemType.
enum class RewardRowKind : int { Item = 1, Equipment = 2, Character = 3 };

// The reward's counter fields from one item key, without crediting anything;
// false for keys that are not a plain counter.
bool addCounter(Reward& reward, int itemKey, int amount);

class Grant {
public:
    explicit Grant(Session& session) : session_(session) {}

    void gold(std::int64_t amount) { credit(ItemKey::Gold, amount); }
    void diamond(std::int64_t amount) { credit(ItemKey::Diamond, amount); }
    void exp(std::int64_t amount) { credit(ItemKey::Exp, amount); }
    void drawings(int slot, std::int64_t amount);
    void randomDrawings(std::int64_t amount);
    void bottles(std::int64_t amount);
    InventoryItem equipment(const std::string& weaponId, int quality);
    InventoryItem character(const std::string& characterId, int quality);
    void randomEquipment(int pieces);

    // One item key of the item table, by the reward mapping of the client.
    void item(int itemKey, int amount);
    // One row of a reward group.
    void row(const RewardRow& row, int amount);
    // Every row of a group, each with the amount the screen shows.
    void group(int rewardId, RewardAmount which);

    // The reply's Reward, with the totals of every drawing slot and of the
    // bottles that changed.
    Reward finish();

private:
    // Adds to one of the plain counters, in the account and in the reply.
    void credit(ItemKey key, std::int64_t amount);

    Reward reward_;
    Session& session_;
    std::set<int> drawingSlots_;
    bool bottlesChanged_ = false;
};

// A reply entry for an inventory item.
Backpack backpackEntry(const InventoryItem& item);
// Reply entries holding the totals of a drawing slot or of the bottles.
Backpack drawingTotal(int slot, std::int64_t amount);
Backpack bottleTotal(std::int64_t amount);

}  // namespace game
