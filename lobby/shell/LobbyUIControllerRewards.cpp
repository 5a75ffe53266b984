// The reward icons and cards of every reward list (ShowRewardItem).

#include <cstdlib>
#include <string>

#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardIconFactory.h"
#include "lobby/shell/RwardItem.h"

namespace game {
namespace {

using C = LobbyUIController;

constexpr int kFirstDrawingSlot = 2;  // Necklace
constexpr int kLastDrawingSlot = 6;   // Shoes
constexpr int kDisplayStatus = 1;     // reward cards never show as equipped

// Prefab paths for the two card kinds. They start at the cards' own defaults, and TemplatesOf
// replaces them with those of the views that exist, so a reward list can be shown while either
// view is missing.
struct CardTemplates {
    std::string equip = EquipItem::kPrefabPath;
    std::string role = RoleItem::kPrefabPath;
};

// Null when the factory makes no icon, so callers test it before use.
RwardItem* AddIcon(engine::Transform& trans, int key, int amount) {
    RwardItem* icon = RewardIconFactory::Create(trans);
    if (icon) icon->initData(key, amount, false);
    return icon;
}

void IgnoreTouches(engine::SceneObject& object) {
    for (engine::Graphic* graphic : object.getComponentsInChildren<engine::Graphic>(true)) {
        graphic->setRaycastTarget(false);
    }
}

BackpackItemData CardData(const Backpack& entry) {
    const auto kind = entry.type == C::kHeroEntry ? BackpackItemType::Role : BackpackItemType::Equip;
    return BackpackItemData(entry.id, entry.itemId, entry.lv, entry.amount, kind,
                            static_cast<EquipType>(entry.subtype), static_cast<QualityType>(entry.quality),
                            kDisplayStatus);
}

// A display-only card (press off) of a hero or equipment entry.
engine::SceneObject* AddCard(engine::Transform& trans, const Backpack& entry,
                             const CardTemplates& templates) {
    // The returned pointer is only borrowed: the object stays in the scene under `trans`. Null
    // means the prefab could not be made.
    const BackpackItemData data = CardData(entry);
    const bool hero = entry.type == C::kHeroEntry;
    const engine::Ref<engine::SceneObject> object =
        engine::Prefabs::instantiate(hero ? templates.role : templates.equip, &trans);
    if (!object) return nullptr;
    if (hero) {
        if (auto* card = object->getComponent<RoleItem>()) {
            card->Init(data.ItemId, data.NameId, data.Level, static_cast<int>(data.QualityType));
            card->setBtnClick(false);
        }
    } else if (auto* card = object->getComponent<EquipItem>()) {
        card->InitData(data.ItemId, data.NameId, false, data.Level, static_cast<int>(data.QualityType),
                       false);
        card->setBtnClick(false);
    }
    return object.get();
}

// Subtype 2 gives 2 + kDrawingKeyOffset and subtype 6 the last such key; 1 or 7 gives key 0, and
// the icon is still requested with it.
int DrawingKey(int subtype) {
    return subtype >= kFirstDrawingSlot && subtype <= kLastDrawingSlot ? subtype + C::kDrawingKeyOffset : 0;
}

// One received entry: a card, or an icon of the change a new total makes
// (drawings and experience bottles reach their counters here).
void AddReceivedEntry(engine::Transform& trans, const Backpack& entry, const CardTemplates& templates) {
    // Amounts of drawings and bottles are totals, not gains. Holding 12 with an entry of 15 shows
    // 3 and passes 3 to the counter; an entry of 10 shows 2 and passes -2. The difference must be
    // taken before the counter changes, and a second entry for the same subtype is then measured
    // against the new count.
    PropsData& props = PlayerData::PropsData;
    switch (entry.type) {
        case C::kHeroEntry:
        case C::kGearEntry:
            AddCard(trans, entry, templates);
            break;
        case C::kDrawingEntry: {
            const int change = entry.amount - props.GetDrawingsNumber(entry.subtype);
            // AddIcon, not AddIconIfAny: an unchanged total still gets an icon, with amount 0.
            AddIcon(trans, DrawingKey(entry.subtype), std::abs(change));
            props.changeDrawings(entry.subtype, change);
            break;
        }
        case C::kExpBottleEntry: {
            const int change = entry.amount - props.ExpBottle;
            AddIcon(trans, C::kExpBottleKey, std::abs(change));
            props.changeExpBottle(change);
            break;
        }
        default:
            break;  // nothing to show
    }
}

// Zero means not part of the reward and adds nothing; a negative amount is passed to the icon as
// it is.
void AddIconIfAny(engine::Transform& trans, int key, int amount, bool ignoreTouches = false) {
    if (amount == 0) return;
    RwardItem* icon = AddIcon(trans, key, amount);
    if (icon && ignoreTouches) icon->CloseChackInPut();
}

CardTemplates TemplatesOf(const EquipView* equips, const RoleView* roles) {
    CardTemplates templates;
    if (equips) templates.equip = equips->equipItemPre;
    if (roles) templates.role = roles->roleItemPre;
    return templates;
}

}  // namespace

// Icons are added in the order of the calls, currencies first and the backpack last. Showing has
// side effects: AddReceivedEntry moves the drawing and bottle counters, so showing one reward
// twice gives a change of 0 the second time.
void LobbyUIController::ShowRewardItem(const Reward& reward, engine::Transform& trans) {
    AddIconIfAny(trans, kGoldKey, reward.gold);
    AddIconIfAny(trans, kGemKey, reward.diamond);
    AddIconIfAny(trans, kEnergyKey, reward.energy);
    AddIconIfAny(trans, kAccountExpKey, reward.exp);
    AddIconIfAny(trans, kResurrectionKey, reward.resurrection);
    AddIconIfAny(trans, kGeneKey, reward.gene);
    AddIconIfAny(trans, kWhiteKeyKey, reward.whiteSheepKey);
    AddIconIfAny(trans, kBlackKeyKey, reward.blackSheepKey);
    const CardTemplates templates = TemplatesOf(EquipView.get(), RoleView.get());
    for (const Backpack& entry : reward.backpack) AddReceivedEntry(trans, entry, templates);
}

// Backpack entries come first here and the gold last; the counters move as in the overload above.
void LobbyUIController::ShowRewardItem(const std::vector<Backpack>& backpack, engine::Transform& trans,
                                       int gold) {
    const CardTemplates templates = TemplatesOf(EquipView.get(), RoleView.get());
    for (const Backpack& entry : backpack) AddReceivedEntry(trans, entry, templates);
    AddIconIfAny(trans, kGoldKey, gold);
}

// Changes no player counters: amounts are shown as they stand in the reward. The flags are
// independent, so with both set an entry gets a gift icon and then its own card or icon. Energy,
// experience and gene are not shown by this overload.
void LobbyUIController::ShowRewardItem(const Reward& reward, engine::Transform& trans, bool inGift,
                                       bool inRedom) {
    AddIconIfAny(trans, kGoldKey, reward.gold, inRedom);
    AddIconIfAny(trans, kGemKey, reward.diamond, inRedom);
    AddIconIfAny(trans, kWhiteKeyKey, reward.whiteSheepKey, inRedom);
    AddIconIfAny(trans, kBlackKeyKey, reward.blackSheepKey, inRedom);
    AddIconIfAny(trans, kResurrectionKey, reward.resurrection, inRedom);
    if (inGift) {
        for (const Backpack& entry : reward.backpack) AddIcon(trans, kGiftKey, entry.amount);
    }
    if (!inRedom) return;
    const CardTemplates templates = TemplatesOf(EquipView.get(), RoleView.get());
    for (const Backpack& entry : reward.backpack) {
        if (entry.type == kHeroEntry || entry.type == kGearEntry) {
            // AddCard has already turned the card's press off; this also stops its graphics from
            // being raycast targets.
            if (engine::SceneObject* card = AddCard(trans, entry, templates)) IgnoreTouches(*card);
        } else if (entry.type == kDrawingEntry || entry.type == kExpBottleEntry) {
            // A preview names the item directly; text that is not a number gives key 0.
            if (RwardItem* icon = AddIcon(trans, std::atoi(entry.itemId.c_str()), entry.amount)) {
                icon->CloseChackInPut();
            }
        }
    }
}

}  // namespace game
