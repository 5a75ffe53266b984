#pragma once
// The root of the lobby scene and the hub every lobby screen reaches through
// Instance(): it opens the lobby in a fixed order, switches the main views,
// builds the reward icons and cards of every reward list, makes the card of an
// item a reply adds, removes and sorts the cards, and owns the press and popup
// tweens of every lobby button and dialog.
//
// Instance() is a weak handle: outside the lobby scene it is null, never a
// dangling pointer to the controller of an unloaded lobby.

#include <functional>
#include <string>
#include <vector>

#include "protocol/Reward.h"
#include "core/state/BackpackItemData.h"
#include "core/state/ILobbyUIController.h"
#include "core/state/UIConst.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "lobby/shell/ViewType.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AniSyntheticView;
class BuyTipPanel;
class ChallengePanel;
class ChallengeView;
class ChapterPanel;
class DailyRewardPanel;
class DemotionPanel;
class DownBtns;
class EquipInfoPanel;
class EquipSyntheticView;
class EquipView;
class GrowthFundView;
class LevelUpPanel;
class LobbyView;
class MailInfoPanel;
class MailPanel;
class MissionPanel;
class OpenBoxPanel;
class OpenOneOfFivePanel;
class PatrolPanel;
class QuickPatrolPanel;
class RewardOnLobbyPanel;
class RoleInfoPanel;
class RoleSyntheticView;
class RoleView;
class SettingPanel;
class ShopView;
class TalentView;
class TipItemFrame;
class TipRwardFrame;
class TopInfo;
class UIFX_ItemFlock;
class UnLockTipPanel;

class LobbyUIController : public engine::Behaviour, public ILobbyUIController {
public:
    // Item keys of the reward icons (static_item_data keys).
    static constexpr int kGemKey = 2;
    static constexpr int kGoldKey = 3;
    static constexpr int kGeneKey = 4;
    static constexpr int kExpBottleKey = 5;
    static constexpr int kDrawingKeyOffset = 4;  // a drawing's key is its slot + 4 (6..10)
    static constexpr int kResurrectionKey = 11;
    static constexpr int kWhiteKeyKey = 12;
    static constexpr int kBlackKeyKey = 13;
    static constexpr int kAccountExpKey = 14;
    static constexpr int kEnergyKey = 15;
    static constexpr int kGiftKey = 16;  // drawings without a slot
    static constexpr int kGearKey = 17;  // equipment without a slot
    static constexpr int kPatrolGoldKey = 23;
    static constexpr int kPatrolExpKey = 24;

    // Inventory entry types of a reward's backpack.
    static constexpr int kHeroEntry = 1;
    static constexpr int kGearEntry = 2;
    static constexpr int kDrawingEntry = 3;
    static constexpr int kExpBottleEntry = 4;

    // Press feedback and popup opening.
    static constexpr int kClickSound = 32;
    static constexpr float kClickPunch = 0.1f;
    static constexpr float kClickSeconds = 0.1f;

    // The live controller of the lobby scene, or nullptr.
    static LobbyUIController* Instance() { return instance_.get(); }

    // Main views (exactly one shown at a time).
    engine::Ref<::game::LobbyView> LobbyView;
    engine::Ref<::game::ShopView> ShopView;
    engine::Ref<::game::EquipView> EquipView;
    engine::Ref<::game::RoleView> RoleView;
    engine::Ref<::game::TalentView> TalentView;
    engine::Ref<::game::EquipSyntheticView> EquipSyntheticView;
    engine::Ref<::game::RoleSyntheticView> RoleSyntheticView;
    engine::Ref<::game::AniSyntheticView> AniSyntheticView;
    engine::Ref<::game::GrowthFundView> GrowthFundView;
    engine::Ref<::game::ChallengeView> ChallengeView;
    engine::Ref<engine::SceneObject> BaseView;  // content only, no behaviour of its own

    // Bars.
    engine::Ref<::game::DownBtns> DownBtns;
    engine::Ref<TopInfo> TopInfos;

    // Popups.
    engine::Ref<::game::EquipInfoPanel> EquipInfoPanel;
    engine::Ref<::game::RoleInfoPanel> RoleInfoPanel;
    engine::Ref<::game::ChapterPanel> ChapterPanel;
    engine::Ref<::game::OpenBoxPanel> OpenBoxPanel;
    engine::Ref<::game::PatrolPanel> PatrolPanel;
    engine::Ref<::game::QuickPatrolPanel> QuickPatrolPanel;
    engine::Ref<::game::RewardOnLobbyPanel> RewardOnLobbyPanel;
    engine::Ref<::game::BuyTipPanel> BuyTipPanel;
    engine::Ref<::game::DemotionPanel> DemotionPanel;
    engine::Ref<::game::DailyRewardPanel> DailyRewardPanel;
    engine::Ref<::game::MissionPanel> MissionPanel;
    engine::Ref<::game::SettingPanel> SettingPanel;
    engine::Ref<::game::ChallengePanel> ChallengePanel;
    engine::Ref<::game::LevelUpPanel> LevelUpPanel;
    engine::Ref<::game::UnLockTipPanel> UnLockTipPanel;
    engine::Ref<::game::MailPanel> MailPanel;
    engine::Ref<::game::MailInfoPanel> MailInfoPanel;
    engine::Ref<::game::OpenOneOfFivePanel> OpenOneOfFivePanel;
    engine::Ref<::game::TipRwardFrame> TipRwardFrame;
    engine::Ref<::game::TipItemFrame> TipItemFrame;

    // The flying-icon layer.
    engine::Ref<::game::UIFX_ItemFlock> UIFX_ItemFlock;

    // The lobby canvas: the shared screen-to-canvas conversion works in it.
    engine::Ref<engine::RectTransform> canvasRect;

    // Scene sprite arrays, handed to UIConst::InitSprites at the opening.
    UIConst::SpriteArray spriteQualityBg;
    UIConst::SpriteArray spriteEquipTypeIcon;
    UIConst::SpriteArray spriteEquipTypeIconBg;
    UIConst::SpriteArray QualityDot;
    UIConst::SpriteArray QualityLock;
    UIConst::SpriteArray Drawings;

    // Looks of a locked button or box, and of a chapter not yet opened.
    static constexpr engine::ImageLook LOCK_material = engine::ImageLook::Lock;
    static constexpr engine::ImageLook MASK_material = engine::ImageLook::Mask;

    // Closes the reward preview, then shows exactly the view of `viewType`
    // (the tab bar is left as it is).
    void OpenView(ViewType viewType);

    // Sound 32 and a punch of the scale on real time; `action` when it ends.
    static engine::Tween ClickAni(engine::Transform& trans, std::function<void()> action = {});
    // Scale 0 -> 1 in 0.15 s, a small punch for 0.15 s, on real time; then `action`.
    static engine::Sequence PopupAni(engine::Transform& trans, std::function<void()> action = {});

    // A received reward: the currencies, then one icon or card per entry.
    // Drawings and experience bottles reach their counters here.
    void ShowRewardItem(const Reward& reward, engine::Transform& trans);
    // Received entries, then a gold icon when `gold` is not 0.
    void ShowRewardItem(const std::vector<Backpack>& backpack, engine::Transform& trans, int gold);
    // A preview of what a purchase or a task gives; changes no counter.
    void ShowRewardItem(const Reward& reward, engine::Transform& trans, bool inGift, bool inRedom);

    // The card of a new inventory entry, first in its list; updates the Equip tab's dot.
    void CreateItem(const BackpackItemData& data) override;
    // Destroys the cards and drops the inventory entries of consumed items.
    void RemoveEquips(const std::vector<int>& ids);
    void RemoveRoles(const std::vector<int>& ids);
    // Sorts the equipment (itemType 1) or hero cards (stable: equal keys keep
    // their order) and places them on screen in list order.
    void SortEquipOrRole(int sortType, int itemType);

    // ILobbyUIController.
    void RefreshTopInfo() override;
    std::vector<ServiceDeck> ServiceDecks() const override;
    void RefreshEquipValue() override;
    engine::RectTransform* canvas() const override { return canvasRect.get(); }

protected:
    void awake() override;
    void onDestroy() override;

private:
    // The opening, before any lobby view starts.
    void OpenLobby();
    // The Equip tab's dot as the opening computes it.
    bool EquipTabDot() const;

    static inline engine::Ref<LobbyUIController> instance_;
};

}  // namespace game
