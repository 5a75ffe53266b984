#pragma once
// The equipment tab: the hero in use with its weapon, one slot per gear
// kind holding the equipped card, the player's attack and health, and the
// list of every owned equipment card. It builds the cards when the lobby
// opens and owns the equipment side's red-dot rules.

#include <cstddef>
#include <string>
#include <vector>

#include "core/state/ILobbyUIController.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/EquipItem.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EquipView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/EquipView";
    static constexpr const char* kRootName = "EquipView";

    // Sort orders of the card list.
    static constexpr int kByLevel = 1;
    static constexpr int kByQuality = 2;
    static constexpr int kBySlot = 3;
    static constexpr int kEquipList = 1;  // SortEquipOrRole's item kind

    // A card in a slot is drawn at this scale, centred.
    static constexpr float kSeatedScale = 1.1f;
    // A card taken off flies to the second slot's place plus this.
    static constexpr engine::Vec3 kEndPosOffset{10, -400, 0};
    static constexpr float kCountSeconds = 0.25f;
    static constexpr const char* kLogSeated = "_data.ItemId:";

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_changeRole;
    engine::Ref<engine::Transform> btn_changeRoleRedDot;
    engine::Ref<engine::Button> btn_weapon;
    engine::Ref<engine::Button> btn_sort;  // child 0 holds the label
    engine::Ref<engine::Button> btn_synthetic;
    engine::Ref<engine::Transform> btn_syntheticRedDot;
    // The card template and the list the cards live in.
    std::string equipItemPre = EquipItem::kPrefabPath;
    engine::Ref<engine::RectTransform> equipsTra;
    // The slots in display order, and the slot objects the cards sit in.
    std::vector<ServiceDeck> ServiceDecks;
    std::vector<engine::Ref<engine::RectTransform>> ServiceDeckTras;
    engine::Ref<engine::Transform> rolesShownTra;
    engine::Ref<engine::Image> img_weaponIcon;
    engine::Ref<engine::Text> text_weaponLevel;
    engine::Ref<engine::Text> text_atkValue;
    engine::Ref<engine::Text> text_hpValue;
    // Where a card taken off a slot flies to (set when the view starts).
    engine::Vec3 endPos;
    int targetAtk = 0;
    int targetHp = 0;
    bool isChange = false;
    bool isFrist = true;
    // The list's order: kByLevel, kByQuality or kBySlot.
    int sortIndex = kByLevel;

    // Builds the equipment cards from the inventory, seats the equipped ones,
    // then shows the battle view.
    void AddEquipItem();
    // Seats every equipped item in its slot again.
    void Equiped();
    // Puts `card` in the slot at `index`: child of the slot, centred, scaled;
    // the slot binds it and the totals are recomputed.
    void Seat(EquipItem& card, std::size_t index);
    // The index of the slot for a gear kind, or ServiceDecks.size().
    std::size_t SlotOf(EquipType type) const;

    // An equipment merge is possible.
    bool CanSyn() const;
    // A seated item can be upgraded now; evaluated afresh, so the dot is right
    // while this view is hidden (it may never have been shown yet).
    bool GetCanUp() const;
    // An empty slot has a fitting item; marks each card's empty-slot dot.
    bool CanEquip() const;
    // The Equip tab's dot, terms left to right, stopping at the first true
    // one: hero merge (when asked for), seated upgrade, gear merge, empty
    // slot, hero in use upgrade.
    static bool EquipTabDot(bool withHeroMerge);
    // Shows PlayerData::ATK and HP: at once the first time, then counting.
    void RefreshValue();

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

private:
    void OnSort();
    void ShowSortLabel();
    void ShowWeapon();
    void ShowValues(int atk, int hp);
    void RefreshButtonDots();
    void FitListToCards();

    int shownAtk_ = 0;
    int shownHp_ = 0;
    int listedCards_ = -1;
    engine::Tween atkTween_;
    engine::Tween hpTween_;
};

}  // namespace game
