#pragma once
// An equipment card's detail panel. Opened from a card it equips, unequips
// or swaps the item, upgrades it by one level or as far as the server lets
// it, and opens the level reset; opened from a daily-goods offer it is a
// preview with only the purchase. Buttons that send a request send one per
// tap while it is out, and what a reply refuses is not shown as done.

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/gear/DetailPanelBase.h"

namespace game {

class EquipItem;
struct BackpackItemData;

class EquipInfoPanel : public DetailPanelBase {
public:
    static constexpr const char* kPrefabPath = "UI/EquipInfoPanel";
    static constexpr const char* kRootName = "EquipInfoPanel";

    static constexpr int kTakeOffSound = 25;
    static constexpr int kPutOnSound = 26;
    static constexpr int kGearStatusOn = 2;
    static constexpr int kGearStatusOff = 1;
    // The take-off flight of a card leaving its slot.
    static constexpr float kTakeOffScale = 0.8f;
    static constexpr float kTakeOffSeconds = 0.5f;
    static constexpr float kTakeOffFadeSeconds = 0.4f;
    static constexpr float kSeatedScale = 1.1f;

    static void RegisterPrefab();

    // Normal mode, from a card of the equipment view.
    void OpenPanel(EquipItem& equipItem);
    // Buy mode, for the daily-goods offer of product row `orderId`.
    void OpenPanel(EquipItem& equipItem, int orderId);
    void ClosePanel();
    void refreshView();

    void btnUseEvent();
    void btnUpgradeEvent();
    void btnOCUpgradeEvent();
    void btnResEvent();
    void btnBuyEvent();

    // The player's inventory entry of `itemId`, or none.
    static BackpackItemData* getBackpackItem(int itemId);
    // Marks the inventory entry worn (kGearStatusOn) or not, as the server records it.
    static void SetStatus(int itemId, int status);

    engine::Ref<EquipItem> OpenEquip;
    int needDrawings = 0;

    // Set by the template.
    engine::Ref<engine::Image> img_equipBg;
    engine::Ref<engine::Image> img_equipIcon;
    engine::Ref<engine::Text> text_equipName;
    engine::Ref<engine::Text> text_equipDes;
    engine::Ref<engine::Text> text_Value;
    engine::Ref<engine::Image> img1;  // health
    engine::Ref<engine::Image> img2;  // attack
    engine::Ref<engine::Text> text_qualityDes;
    engine::Ref<engine::Image> img_drawingIcon;

private:
    void ShowCard(EquipItem& card);
    // Whether the coins and drawings held pay for the next level, below the cap.
    bool CanPayNextLevel() const;
    // After either upgrade's reply: effects, top bar, texts, totals or order, tab dot.
    void AfterUpgrade(int levelBefore);
    void TakeOff(EquipItem& card, std::size_t slot, std::function<void()> landed);
    void PutOn(EquipItem& card, std::size_t slot);
    // The slot of the card's kind in the equipment view, if the view has it.
    std::optional<std::size_t> SlotOf(const EquipItem& card) const;
    void SendGearStatus(int itemId, int status, std::function<void()> then = {});

    int gearRequestsOut_ = 0;  // equip changes sent and not yet answered
    bool swapping_ = false;    // a swapped-out card is still flying
};

}  // namespace game
