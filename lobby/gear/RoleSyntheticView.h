/*
 * Binds the generic merge view to RoleItem cards. The overrides give the base class the player's
 * cards, the matching rules, the texts and the pictures, and take the ids of cards that must leave
 * the lobby. The preview texts are connected when the prefab is built and written when the preview
 * is refreshed.
 */
#pragma once
// The character merge screen: the equipment merge screen for heroes, with
// the hero's attack and health in the preview and no slot filter.

#include <memory>
#include <string>
#include <vector>

#include "lobby/gear/RoleItem.h"
#include "lobby/gear/SyntheticViewBase.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class RoleSyntheticView : public SyntheticViewBase<RoleItem> {
public:
    static constexpr const char* kPrefabPath = "UI/RoleSyntheticView";
    static constexpr const char* kRootName = "RoleSyntheticView";
    static constexpr int kMergeAll = 2;
    static constexpr const char* kAnyHeroIcon = "Icons/GenRoleIcon";

    static void RegisterPrefab();

    // These are second names for members of the base class, not storage of their own: setting one
    // sets the other. Being references, they also rule out assigning one view to another.
    engine::Ref<RoleItem>& RoleItem_select = itemSelect;
    engine::Ref<RoleItem>& RoleItem_upShown = itemUpShown;
    engine::Ref<RoleItem>& RoleItem_1_1 = item1_1;
    engine::Ref<RoleItem>& RoleItem_2_1 = item2_1;
    engine::Ref<RoleItem>& RoleItem_2_2 = item2_2;
    engine::Ref<engine::Transform>& trans_RoleRoot = listRoot;
    std::vector<engine::Ref<RoleItem>>& allRoles = allItems;

    // The now texts show the card as it is, the up texts what it would have after the merge.
    engine::Ref<engine::Text> text_nowAtkValue;
    engine::Ref<engine::Text> text_upAtkValue;
    engine::Ref<engine::Text> text_nowHpValue;
    engine::Ref<engine::Text> text_upHpValue;

    void RemoveRoles(const std::vector<int>& ids) { RemoveItems(ids); }
    void CloseView();

protected:
    void awake() override;
    std::vector<RoleItem*> PlayerCards() const override;
    void InitCopy(RoleItem& copy, const RoleItem& source) override;
    void InitLike(RoleItem& slot, const RoleItem& main, int itemId, int quality) override;
    void InitFromEntry(RoleItem& card, const Backpack& entry) override;
    // Only the character is compared here; quality and level play no part in this answer.
    bool SameForMaterial(const RoleItem& main, const RoleItem& other) const override {
        return main.CharId() == other.CharId();
    }
    // RoleView::CanSyn builds its merge entries with this same key. Change both together, or its
    // red dot and this screen would group heroes by different rules.
    std::string SameKey(const RoleItem& card) const override { return std::to_string(card.WeaponId()); }
    std::string NeedText(int costType) const override;
    std::shared_ptr<const engine::Sprite> SlotIcon(const RoleItem& main) const override;
    // A material of character C002 gets the picture Icons/C002.
    std::string MaterialPicture(const RoleItem& material) const override {
        return "Icons/" + material.CharId();
    }
    void refreTipInfo(const RoleItem* card) override;
    void RemoveFromLobby(const std::vector<int>& ids) override;
    int MergeAllType() const override { return kMergeAll; }
    int ResultKind() const override { return 1; }
    void SetDot(RoleItem& card, bool on) override { card.SetRedDotActive(on); }
    engine::Button* ButtonOf(const RoleItem& card) const override { return card.btn_click.get(); }
    int LevelOf(const RoleItem& card) const override { return card.Level(); }
};

}  // namespace game
