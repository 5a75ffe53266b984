// Rewards and inventory replies into the player state and the lobby's cards.

#include <algorithm>

#include "account/AccountManager.h"
#include "core/state/GameData.h"
#include "core/state/ILobbyUIController.h"

namespace game {
namespace {

constexpr int kCharacterEntry = 1;
constexpr int kEquipmentEntry = 2;
constexpr int kInUse = 2;

template <class Card>
bool HasCard(const std::vector<CardRef<Card>>& cards, int itemId) {
    return std::any_of(cards.begin(), cards.end(),
                       [itemId](const auto& card) { return card && card->ItemId() == itemId; });
}

void ReinitCards(const std::vector<CardRef<IRoleCard>>& cards, const Backpack& entry) {
    for (const auto& card : cards) {
        if (card && card->ItemId() == entry.id) card->Init(entry.id, entry.itemId, entry.lv, entry.quality);
    }
}

void ReinitCards(const std::vector<CardRef<IEquipCard>>& cards, const Backpack& entry) {
    for (const auto& card : cards) {
        if (card && card->ItemId() == entry.id) {
            card->InitData(entry.id, entry.itemId, entry.status == kInUse, entry.lv, entry.quality, false);
        }
    }
}

// Replaces every inventory element of the entry's id in place; false when there is none.
bool ReplaceItems(std::vector<BackpackItemData>& items, const Backpack& entry) {
    bool found = false;
    for (auto& item : items) {
        if (item.ItemId == entry.id) {
            item = BackpackItemData::FromBackpack(entry);
            found = true;
        }
    }
    return found;
}

template <class Card>
void ApplyEntry(PlayerData& player, const std::vector<CardRef<Card>>& cards, const Backpack& entry,
                bool reset) {
    const bool hasCard = HasCard(cards, entry.id);
    const bool hasItem = ReplaceItems(player.backpackItemDatas, entry);
    if (hasCard || hasItem) {
        if (!hasItem) player.backpackItemDatas.push_back(BackpackItemData::FromBackpack(entry));
        if (reset) ReinitCards(cards, entry);
        return;
    }
    const BackpackItemData item = BackpackItemData::FromBackpack(entry);
    player.backpackItemDatas.push_back(item);
    // Outside the lobby the entry is kept; the lobby makes its card when it builds its lists.
    if (auto* lobby = ILobbyUIController::Instance()) lobby->CreateItem(item);
}

}  // namespace

void AccountManager::GetReward(const Reward& reward) {
    PlayerData::Coin += reward.gold;
    PlayerData::Gem += reward.diamond;
    PlayerData::Energy += reward.energy;
    PlayerData::curExp += reward.exp;
    auto& props = PlayerData::PropsData;
    props.changeResurrectionCoin(reward.resurrection);
    props.changeGene(reward.gene);
    props.changeAriesChestKey(reward.whiteSheepKey);
    props.changeBlackChestKey(reward.blackSheepKey);
    // Drawings and bottles carry the server's new totals; the reward display applies them.
    UpdataBackpack(reward.backpack, false);
}

void AccountManager::UpdataBackpack(const std::vector<Backpack>& backpack, bool reset) {
    if (backpack.empty()) return;
    PlayerData* player = GameData::PlayerData.get();
    if (!player) {
        engine::Log::error("account: inventory changes arrived before the player state was built");
        return;
    }
    for (const auto& entry : backpack) {
        if (entry.type == kCharacterEntry) {
            ApplyEntry(*player, player->AllRoles, entry, reset);
        } else if (entry.type == kEquipmentEntry) {
            ApplyEntry(*player, player->AllEquips, entry, reset);
        }
    }
}

}  // namespace game
