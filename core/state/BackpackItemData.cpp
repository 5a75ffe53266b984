/*
 * Copies a server inventory entry into the client's form: its id becomes ItemId and its itemId
 * becomes NameId, while the type numbers are cast to enumerations.
 */
#include "core/state/BackpackItemData.h"

#include "protocol/Reward.h"

namespace game {

BackpackItemData BackpackItemData::FromBackpack(const Backpack& entry) {
    return BackpackItemData(entry.id, entry.itemId, entry.lv, entry.amount,
                            static_cast<::game::BackpackItemType>(entry.type),
                            static_cast<::game::EquipType>(entry.subtype),
                            static_cast<::game::QualityType>(entry.quality), entry.status);
}

}  // namespace game
