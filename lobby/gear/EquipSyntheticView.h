/*
 * Declares the equipment merge screen as a thin layer over SyntheticViewBase. The base holds the
 * display cards and the list, and calls the protected overrides for what is special to equipment:
 * which cards the player has, how a card is filled, and which cards count as the same. The slot
 * filter, its widgets and its open flag are added here. The public handlers are connected to the
 * buttons in awake(), so the references have to be set by then.
 */
#pragma once
// The equipment merge screen: one piece of equipment up the quality ladder
// for one or two others of its tier, or merge-all; a filter by slot.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lobby/gear/EquipItem.h"
#include "lobby/gear/SyntheticViewBase.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EquipSyntheticView : public SyntheticViewBase<EquipItem> {
public:
    static constexpr const char* kPrefabPath = "UI/EquipSyntheticView";
    static constexpr const char* kRootName = "EquipSyntheticView";
    static constexpr int kMergeAll = 3;
    // Sizes kFilterSlots and sets how many buttons are built; the icon table in the source file
    // needs as many entries.
    static constexpr int kFilters = 6;
    // The slot each filter button keeps; 0 keeps every card.
    static constexpr std::array<int, kFilters> kFilterSlots{0, 3, 4, 6, 2, 5};

    static void RegisterPrefab();

    // The screen's own names of the shared display cards and list.
    engine::Ref<EquipItem>& EquipItem_select = itemSelect;
    // These are references bound to the base's fields, not copies: a write through either name is
    // seen through the other.
    engine::Ref<EquipItem>& EquipItem_upShown = itemUpShown;
    engine::Ref<EquipItem>& EquipItem_1_1 = item1_1;
    engine::Ref<EquipItem>& EquipItem_2_1 = item2_1;
    engine::Ref<EquipItem>& EquipItem_2_2 = item2_2;
    engine::Ref<engine::Transform>& trans_EquipRoot = listRoot;
    std::vector<engine::Ref<EquipItem>>& allEquips = allItems;

    engine::Ref<engine::Text> text_upValueType;
    engine::Ref<engine::Text> text_nowValue;
    engine::Ref<engine::Text> text_upValue;
    engine::Ref<engine::Button> btn_filtrate;
    // In filter order: element i works with kFilterSlots[i].
    std::vector<engine::Ref<engine::Button>> btn_sortBtns;
    engine::Ref<engine::Image> img_selectIcon;
    // The handle inside the arrow glyph; it is the parent that gets flipped.
    engine::Ref<engine::Image> img_arrow;
    engine::Ref<engine::Transform> trans_all;
    engine::Ref<engine::Transform> trans_btnRoot;
    // Whether the filter panel is open. Flip it only after ShowArrow, which reads the old value.
    bool isShowBtns = false;
    std::shared_ptr<const engine::Sprite> sprite_Filter_bg1;
    std::shared_ptr<const engine::Sprite> sprite_Filter_bg2;

    void RemoveEquips(const std::vector<int>& ids) { RemoveItems(ids); }
    void CloseView();
    void btnFiltrateEvent();
    // Filter button `index` (0 to 5): keeps the cards of its slot listed.
    void btnsortBtnsEvent(int index);
    void refreshBtnsBG(const engine::Button& button);

protected:
    void awake() override;
    std::vector<EquipItem*> PlayerCards() const override;
    void InitCopy(EquipItem& copy, const EquipItem& source) override;
    void InitLike(EquipItem& slot, const EquipItem& main, int itemId, int quality) override;
    void InitFromEntry(EquipItem& card, const Backpack& entry) override;
    bool SameForMaterial(const EquipItem& main, const EquipItem& other) const override;
    // Two cards have equal keys exactly when SameForMaterial accepts them; keep both on the same
    // id.
    std::string SameKey(const EquipItem& card) const override { return card.WeaponId(); }
    std::string NeedText(int costType) const override;
    std::shared_ptr<const engine::Sprite> SlotIcon(const EquipItem& main) const override;
    std::string MaterialPicture(const EquipItem& material) const override;
    void refreTipInfo(const EquipItem* card) override;
    void RemoveFromLobby(const std::vector<int>& ids) override;
    int MergeAllType() const override { return kMergeAll; }
    int ResultKind() const override { return 2; }
    // Asks for the merge dot and sets the card's can-merge mark with it; the dot for an empty slot
    // is EquipView::CanEquip's business.
    void SetDot(EquipItem& card, bool on) override { card.SetRedDotActive(on, true, false); }
    engine::Button* ButtonOf(const EquipItem& card) const override { return card.Btn_click.get(); }
    int LevelOf(const EquipItem& card) const override { return card.level(); }
    // Goes by slot alone, so it is wider than SameForMaterial: with a belt as the main card, belts
    // of other kinds pass too.
    bool Listed(const EquipItem& main, const EquipItem& card) const override {
        return card.EquipType() == main.EquipType();
    }

private:
    void ShowArrow();
};

}  // namespace game
