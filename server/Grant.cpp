/*
 * Credits rewards to a session's account and inventory while collecting the same gains for the
 * reply. Table rewards flow from group() through row() to item(), equipment() or character();
 * item() tries the plain counters first, then the special keys, then the range of drawing keys.
 * Counter gains and new inventory entries go into reward_ as they happen, while drawings and
 * bottles are only marked as changed. finish() must therefore come after the last grant, because
 * it reads those totals from the account at that moment.
 */
#include "server/Grant.h"

#include "server/Form.h"
#include "server/RuleConstants.h"
#include "server/Session.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <limits>

namespace game {
namespace {

// Totals are held in 64 bits but reply fields are int. A larger value is pinned to the limit, so
// 3000000000 is shown as 2147483647 instead of wrapping to a negative number.
int toReplyInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum is made in 64 bits and clamped afterwards, since adding two large ints directly could
// overflow.
void addTo(int& field, std::int64_t amount) {
    field = toReplyInt(static_cast<std::int64_t>(field) + amount);
}

// Keys and slots run in parallel: with key 6 standing for slot 2, key 8 gives 8 - 6 + 2 = 4. The
// caller checks the key range first.
int slotOfDrawingKey(int key) {
    return key - static_cast<int>(ItemKey::FirstDrawing) + kFirstGearSlot;
}

// The plain counters: what the account holds and what the reply shows.
struct Counter {
    ItemKey key;
    std::int64_t Account::*held;
    int Reward::*shown;
};

// A key listed here needs no case in item(), which looks in this table before its switch.
constexpr std::array kCounters{
    Counter{ItemKey::Gold, &Account::gold, &Reward::gold},
    Counter{ItemKey::Diamond, &Account::diamond, &Reward::diamond},
    Counter{ItemKey::Energy, &Account::energy, &Reward::energy},
    Counter{ItemKey::Exp, &Account::exp, &Reward::exp},
    Counter{ItemKey::Resurrection, &Account::resurrection, &Reward::resurrection},
    Counter{ItemKey::Gene, &Account::gene, &Reward::gene},
    Counter{ItemKey::WhiteKey, &Account::whiteKey, &Reward::whiteSheepKey},
    Counter{ItemKey::BlackKey, &Account::blackKey, &Reward::blackSheepKey},
};

const Counter* counterOf(int itemKey) {
    for (const Counter& counter : kCounters) {
        if (static_cast<int>(counter.key) == itemKey) return &counter;
    }
    return nullptr;
}

}  // namespace

bool addCounter(Reward& reward, int itemKey, int amount) {
    const Counter* counter = counterOf(itemKey);
    if (!counter) return false;
    addTo(reward.*(counter->shown), amount);
    return true;
}

// The lookup result is used unchecked, so the key must be in kCounters. gold(), diamond() and
// exp() pass fixed keys from it, and item() passes one it has just found there.
void Grant::credit(ItemKey key, std::int64_t amount) {
    const Counter* counter = counterOf(static_cast<int>(key));
    addCapped(session_.account().*(counter->held), amount);
    addTo(reward_.*(counter->shown), amount);
}

// A slot without a drawing count, or an amount of zero or less, changes nothing and is not marked
// for finish().
void Grant::drawings(int slot, std::int64_t amount) {
    std::int64_t* held = session_.account().drawings(slot);
    if (!held || amount <= 0) return;
    addCapped(*held, amount);
    drawingSlots_.insert(slot);
}

// One slot is drawn for the whole amount, so 5 drawings all land in the same slot. The + 1 is
// needed because the upper bound of random() is exclusive.
void Grant::randomDrawings(std::int64_t amount) {
    drawings(session_.random(kFirstGearSlot, kLastGearSlot + 1), amount);
}

void Grant::bottles(std::int64_t amount) {
    if (amount <= 0) return;
    addCapped(session_.account().expBottle, amount);
    bottlesChanged_ = true;
}

InventoryItem Grant::equipment(const std::string& weaponId, int quality) {
    const GearRow* gear = session_.tables().gearPiece(weaponId);
    InventoryItem item;
    item.itemId = weaponId;
    item.type = static_cast<int>(ItemKind::Equipment);
    // An id without a gear row is still added, with subtype 0.
    item.subtype = gear ? gear->slot : 0;
    item.quality = quality > 0 ? quality : kLowestQuality;
    // The item that add() returns replaces the local one, so the reply entry and the caller both
    // get it as the inventory returned it.
    item = session_.inventory().add(item);
    reward_.backpack.push_back(backpackEntry(item));
    return item;
}

InventoryItem Grant::character(const std::string& characterId, int quality) {
    InventoryItem item;
    item.itemId = characterId;
    item.type = static_cast<int>(ItemKind::Character);
    item.subtype = kCharacterSlot;
    item.quality = quality > 0 ? quality : kLowestQuality;
    item = session_.inventory().add(item);
    reward_.backpack.push_back(backpackEntry(item));
    return item;
}

void Grant::randomEquipment(int pieces) {
    const std::vector<GearRow>& gear = session_.tables().gear;
    if (gear.empty()) return;
    // Each piece is picked on its own, so the same weapon can come up more than once.
    for (int i = 0; i < pieces; ++i) {
        equipment(gear[static_cast<std::size_t>(session_.random(0, static_cast<int>(gear.size())))].weaponId,
                  kLowestQuality);
    }
}

void Grant::item(int itemKey, int amount) {
    if (amount <= 0) return;
    if (const Counter* counter = counterOf(itemKey)) {
        credit(counter->key, amount);
        return;
    }
    switch (static_cast<ItemKey>(itemKey)) {
        case ItemKey::ExpBottle:
            bottles(amount);
            return;
        case ItemKey::AnyDrawing:
            randomDrawings(amount);
            return;
        case ItemKey::AnyEquipment:
            randomEquipment(amount);
            return;
        case ItemKey::PatrolGold:
        case ItemKey::PatrolExp: {
            const ItemRow* unit = session_.tables().item(itemKey);
            const AwardRow* rates = session_.patrolRates();
            if (!unit || !rates) return;
            if (itemKey == static_cast<int>(ItemKey::PatrolGold)) {
                // The cast comes first so that the product is made in 64 bits. With amount 2,
                // patrolGold 60 and goldPerMin 50, the gain is 2 * 60 * 50 = 6000 gold.
                gold(static_cast<std::int64_t>(amount) * unit->patrolGold * rates->goldPerMin);
            } else {
                exp(static_cast<std::int64_t>(amount) * unit->patrolExp * rates->expPerMin);
            }
            return;
        }
        default:
            break;
    }
    if (itemKey >= static_cast<int>(ItemKey::FirstDrawing) &&
        itemKey <= static_cast<int>(ItemKey::LastDrawing)) {
        drawings(slotOfDrawingKey(itemKey), amount);
        return;
    }
    engine::Log::warning("reward item " + std::to_string(itemKey) + " gives nothing");
}

void Grant::row(const RewardRow& row, int amount) {
    switch (static_cast<RewardRowKind>(row.itemType)) {
        case RewardRowKind::Item:
            // An item id that is not a number gives nothing, and no warning is logged for it.
            if (const std::optional<int> key = parseInt(row.itemId)) item(*key, amount);
            return;
        case RewardRowKind::Equipment:
            // The amount counts pieces, and each becomes an inventory entry of its own; zero or
            // less adds none.
            for (int i = 0; i < amount; ++i) equipment(row.itemId, row.quality);
            return;
        case RewardRowKind::Character:
            for (int i = 0; i < amount; ++i) character(row.itemId, row.quality);
            return;
        default:
            engine::Log::warning("reward row of kind " + std::to_string(row.itemType) + " gives nothing");
    }
}

void Grant::group(int rewardId, RewardAmount which) {
    for (const RewardRow* r : session_.tables().rewardGroup(rewardId)) {
        row(*r, which == RewardAmount::Min ? r->minNum : r->maxNum);
    }
}

Reward Grant::finish() {
    // Totals are added to a copy, so reward_ stays without them and a second call would not list
    // them twice.
    Reward reward = reward_;
    for (const int slot : drawingSlots_) {
        // Several grants to one slot give one entry with the final total: 10 held, then 3 and 2
        // granted, is sent as 15.
        reward.backpack.push_back(drawingTotal(slot, session_.account().drawingsOf(slot)));
    }
    if (bottlesChanged_) reward.backpack.push_back(bottleTotal(session_.account().expBottle));
    return reward;
}

Backpack backpackEntry(const InventoryItem& item) {
    Backpack entry;
    entry.id = static_cast<int>(item.id);
    entry.itemId = item.itemId;
    entry.type = item.type;
    entry.subtype = item.subtype;
    entry.quality = item.quality;
    entry.lv = item.lv;
    entry.amount = 1;
    entry.status = item.status;
    return entry;
}

Backpack drawingTotal(int slot, std::int64_t amount) {
    Backpack entry;
    // Reverses slotOfDrawingKey(): slot 4 becomes 6 + 4 - 2, item id "8".
    entry.itemId = std::to_string(static_cast<int>(ItemKey::FirstDrawing) + slot - kFirstGearSlot);
    entry.type = static_cast<int>(ItemKind::Drawing);
    entry.subtype = slot;
    entry.amount = toReplyInt(amount);
    return entry;
}

Backpack bottleTotal(std::int64_t amount) {
    Backpack entry;
    entry.itemId = std::to_string(static_cast<int>(ItemKey::ExpBottle));
    entry.type = static_cast<int>(ItemKind::ExpBottle);
    entry.amount = toReplyInt(amount);
    return entry;
}

}  // namespace game
