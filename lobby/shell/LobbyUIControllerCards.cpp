// The lobby's equipment and hero cards: making the card of a new item,
// removing consumed ones, and sorting.

#include <algorithm>
#include <functional>

#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/LobbyUIController.h"

namespace game {
namespace {

constexpr int kInUse = 2;

// The numbers SortEquipOrRole takes from its callers: itemType 1 picks the equipment list and any
// other value the hero list, while a sortType it does not know sorts nothing and only lays the
// cards out again.
constexpr int kEquipList = 1;
constexpr int kByLevel = 1;
constexpr int kByQuality = 2;
constexpr int kBySlot = 3;

bool HeroCanUpgrade() {
    const auto* hero = dynamic_cast<const RoleItem*>(PlayerData::NowUseRoleItem.get());
    return hero && hero->CanUpgrade();
}

// Makes a card from the prefab at `path` as the first child of `list`. An empty Ref means there is
// nothing to use: no list, a prefab that could not be made, or one without a Card component.
// Callers test that once and can then fetch the component without a check.
template <class Card>
engine::Ref<engine::SceneObject> NewFirstCard(const std::string& path, engine::Transform* list) {
    if (!list) {
        engine::Log::error("lobby: no card list for " + path);
        return {};
    }
    engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(path, list);
    if (object && !object->getComponent<Card>()) {
        engine::Log::error("lobby: " + path + " is not a card");
        engine::destroy(*object);
        return {};
    }
    if (object) object->transform().setAsFirstSibling();
    return object;
}

// Destroys every card of `list` with one of `ids` and drops those inventory entries.
template <class Interface>
void RemoveCards(std::vector<CardRef<Interface>>& list, const std::vector<int>& ids, PlayerData& player) {
    for (const int id : ids) {
        std::erase_if(list, [id](const CardRef<Interface>& card) {
            Interface* c = card.get();
            // An entry whose card is gone has no id to compare, so it stays in the list.
            if (!c || c->ItemId() != id) return false;
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(c))
                engine::destroy(behaviour->sceneObject());
            return true;
        });
        // Runs for each id, even one that matched no card, so an item without a card still leaves
        // the inventory.
        std::erase_if(player.backpackItemDatas,
                      [id](const BackpackItemData& data) { return data.ItemId == id; });
    }
}

// Stable, so equal keys keep their order; a card that is gone sorts last.
template <class Card, class Interface, class Key>
void SortBy(std::vector<CardRef<Interface>>& list, Key key, bool highestFirst) {
    // Card levels 3, gone, 5, 3 sorted highest first become 5, 3, 3, gone. Two gone cards compare
    // as equal, which keeps this a valid strict ordering for the sort.
    std::stable_sort(list.begin(), list.end(), [&](const CardRef<Interface>& a, const CardRef<Interface>& b) {
        const auto* ca = dynamic_cast<const Card*>(a.get());
        const auto* cb = dynamic_cast<const Card*>(b.get());
        if (!ca || !cb) return ca != nullptr;
        return highestFirst ? key(*ca) > key(*cb) : key(*ca) < key(*cb);
    });
}

// Moving each card to the end in turn leaves them as siblings in list order; children that are not
// in the list end up in front of them.
template <class Interface>
void PlaceInListOrder(const std::vector<CardRef<Interface>>& list) {
    for (const auto& card : list) {
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(card.get()))
            behaviour->transform().setAsLastSibling();
    }
}

}  // namespace

// A weapon entry becomes a hero card and every other type an equipment card. The new card is first
// among its siblings but last in the player's list, so the two orders can differ until the next
// sort.
void LobbyUIController::CreateItem(const BackpackItemData& data) {
    PlayerData* player = GameData::PlayerData.get();
    if (!player) return;
    bool dot = false;
    if (data.EquipType != EquipType::Weapon) {
        auto* view = EquipView.get();
        // Without the view there is no list, so NewFirstCard returns an empty Ref; past the check
        // below, `view` is therefore known to be set.
        const engine::Ref<engine::SceneObject> object = NewFirstCard<EquipItem>(
            view ? view->equipItemPre : EquipItem::kPrefabPath, view ? view->equipsTra.get() : nullptr);
        if (!object) return;
        auto* card = object->getComponent<EquipItem>();
        card->InitData(data.ItemId, data.NameId, data.Status == kInUse, data.Level,
                       static_cast<int>(data.QualityType), false);
        player->AllEquips.emplace_back(card);
        dot = view->CanSyn() || view->GetCanUp() || view->CanEquip() || HeroCanUpgrade();
    } else {
        auto* view = RoleView.get();
        const auto* equips = EquipView.get();
        const engine::Ref<engine::SceneObject> object = NewFirstCard<RoleItem>(
            view ? view->roleItemPre : RoleItem::kPrefabPath, view ? view->rolesTra.get() : nullptr);
        if (!object) return;
        auto* card = object->getComponent<RoleItem>();
        card->Init(data.ItemId, data.NameId, data.Level, static_cast<int>(data.QualityType));
        player->AllRoles.emplace_back(card);
        dot = view->CanSyn() || (equips && equips->CanSyn()) || (equips && equips->CanEquip()) ||
              HeroCanUpgrade();
    }
    if (auto* bar = DownBtns.get()) bar->SetRedDotActive(ClickBtnType::Equip, dot);
}

void LobbyUIController::RemoveEquips(const std::vector<int>& ids) {
    if (PlayerData* player = GameData::PlayerData.get()) RemoveCards(player->AllEquips, ids, *player);
}

void LobbyUIController::RemoveRoles(const std::vector<int>& ids) {
    if (PlayerData* player = GameData::PlayerData.get()) RemoveCards(player->AllRoles, ids, *player);
}

// Each sort starts from the stored order, so sorting by level and then by quality leaves cards of
// one quality in level order.
void LobbyUIController::SortEquipOrRole(int sortType, int itemType) {
    PlayerData* player = GameData::PlayerData.get();
    if (!player) return;
    if (itemType == kEquipList) {
        auto& list = player->AllEquips;
        if (sortType == kByLevel)
            SortBy<EquipItem>(
                list, [](const EquipItem& c) { return c.level(); }, true);
        if (sortType == kByQuality) {
            SortBy<EquipItem>(
                list, [](const EquipItem& c) { return static_cast<int>(c.QualityType()); }, true);
        }
        // Slots run from the lowest value up, unlike level and quality.
        if (sortType == kBySlot) {
            SortBy<EquipItem>(
                list, [](const EquipItem& c) { return static_cast<int>(c.EquipType()); }, false);
        }
        PlaceInListOrder(list);
        return;
    }
    // Heroes have no slot sort: kBySlot only repeats the layout.
    auto& list = player->AllRoles;
    if (sortType == kByLevel)
        SortBy<RoleItem>(
            list, [](const RoleItem& c) { return c.Level(); }, true);
    if (sortType == kByQuality) {
        SortBy<RoleItem>(
            list, [](const RoleItem& c) { return static_cast<int>(c.QualityType()); }, true);
    }
    PlaceInListOrder(list);
}

}  // namespace game
