/*
 * Turns a Reward into widgets under one parent and, along the way, brings the drawing counters in
 * PlayerData into line with the reply. Experience, gold and drawings share one icon helper, while
 * equipment gets its own card. Since drawings are both shown and booked here, a call changes
 * player state as well as the screen.
 */
#include "battle/results/ResultRewards.h"

#include <cstdlib>

#include "core/state/BackpackItemData.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RwardItem.h"

namespace game {
namespace {

constexpr int kFirstDrawingSlot = 2;
constexpr int kLastDrawingSlot = 6;
constexpr int kShownStatus = 1;

// A template that can't be instantiated or has no RwardItem yields no icon; the caller carries on,
// so a drawing is still booked.
void Icon(const std::string& path, engine::Transform& parent, int key, int amount) {
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(path, &parent);
    if (auto* icon = object ? object->getComponent<RwardItem>() : nullptr) icon->initData(key, amount, false);
}

}  // namespace

void ResultRewards::ShowRewardItem(const Reward& reward, const std::string& rewardItem,
                                   const std::string& equipItem, engine::Transform& parent) {
    if (reward.exp != 0) Icon(rewardItem, parent, kAccountExpKey, reward.exp);
    if (reward.gold != 0) Icon(rewardItem, parent, kGoldKey, reward.gold);
    for (const Backpack& entry : reward.backpack) {
        if (entry.type == LobbyUIController::kDrawingEntry) {
            // Subtypes 2 to 6 get an icon key of their own; any other gets key 0, though its
            // counter is still updated below.
            const bool slot = entry.subtype >= kFirstDrawingSlot && entry.subtype <= kLastDrawingSlot;
            // The amount is the new total, not a gain, so the held count must be read before
            // changeDrawings: with 5 held and an amount of 8, the icon shows 3 and the counter
            // moves by 3.
            const int held = PlayerData::PropsData.GetDrawingsNumber(entry.subtype);
            Icon(rewardItem, parent, slot ? entry.subtype + LobbyUIController::kDrawingKeyOffset : 0,
                 std::abs(entry.amount - held));
            PlayerData::PropsData.changeDrawings(entry.subtype, entry.amount - held);
        } else if (entry.type == LobbyUIController::kGearEntry) {
            const BackpackItemData data(entry.id, entry.itemId, entry.lv, entry.amount,
                                        BackpackItemType::Equip, static_cast<EquipType>(entry.subtype),
                                        static_cast<QualityType>(entry.quality), kShownStatus);
            const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(equipItem, &parent);
            if (auto* card = object ? object->getComponent<EquipItem>() : nullptr) {
                card->InitData(data.ItemId, data.NameId, false, data.Level,
                               static_cast<int>(data.QualityType), true);
                card->setBtnClick(false);
            }
        }
    }
}

}  // namespace game
