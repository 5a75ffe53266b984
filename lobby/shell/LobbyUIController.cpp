/*
 * Runs the lobby's opening when the controller wakes, then serves the other screens with view
 * switching, press feedback and refresh calls. The opening is a numbered sequence whose later
 * steps use what earlier ones prepared: card lists are emptied before cards are added, and the
 * Equip tab's dot is computed from the finished cards. Screens are reached through weak handles
 * that are tested before use, so a missing screen skips its own step and the rest goes on.
 */
#include "lobby/shell/LobbyUIController.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Input.h"
#include "lobby/gear/AniSyntheticView.h"
#include "lobby/gear/EquipSyntheticView.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleSyntheticView.h"
#include "lobby/gear/RoleView.h"
#include "lobby/gear/TalentView.h"
#include "lobby/shell/ChallengeView.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/ScreenAwake.h"
#include "lobby/shell/TipRwardFrame.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shop/GrowthFundView.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

// The last number in the debug log shows which step an interrupted opening had reached.
void OpeningStep(int step, std::string_view what) {
    engine::Log::debug("lobby opening " + std::to_string(step) + ": " + std::string(what));
}

template <class T>
void ShowView(const engine::Ref<T>& view, bool shown) {
    if (T* v = view.get()) v->sceneObject().setActive(shown);
}

// Chosen over the template for BaseView, whose handle already points at the scene object and so
// has no sceneObject() step to go through.
void ShowView(const engine::Ref<engine::SceneObject>& view, bool shown) {
    if (engine::SceneObject* v = view.get()) v->setActive(shown);
}

}  // namespace

void LobbyUIController::awake() {
    OpenLobby();
}

void LobbyUIController::onDestroy() {
    // A Ref tests false by itself once this is gone; dropping it here only
    // lets the next lobby register at once.
    if (instance_.get() == this) instance_ = nullptr;
}

// Keep the order of the steps when adding one: anything that reads cards belongs after step 8.
void LobbyUIController::OpenLobby() {
    OpeningStep(1, "register");
    // A controller that is still alive keeps its registration; a second one would run the opening
    // without becoming Instance().
    if (!instance_) {
        instance_ = this;
        ILobbyUIController::SetInstance(this);
    }

    OpeningStep(2, "music, time scale, touch");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(SoundManager::kLobbyMusic);
    // The time scale is global and outlives a scene, so a value left by the previous scene would
    // otherwise carry over into the lobby.
    engine::Time::setTimeScale(1);
    engine::Input::setMultiTouchEnabled(false);

    OpeningStep(3, "tutorial mask");
    engine::SceneObject* canvasObject = engine::SceneManager::find(UIConst::kCanvasName);
    engine::Transform* maskObject =
        canvasObject ? canvasObject->transform().find(GuideMask::kRootName) : nullptr;
    // Reached by name, not through a bound field, so renaming the canvas or the mask on one side
    // only ends in the warning below.
    if (GuideMask* mask = maskObject ? maskObject->sceneObject().getComponent<GuideMask>() : nullptr) {
        mask->Init();
    } else {
        engine::Log::warning("lobby: no Canvas/GuideMask in the scene");
    }

    OpeningStep(4, "sprites");
    UIConst::InitSprites(spriteQualityBg, spriteEquipTypeIcon, spriteEquipTypeIconBg, QualityDot, QualityLock,
                         Drawings);

    OpeningStep(5, "card lists");
    // PlayerData is not part of the scene, so its lists may still hold the cards of an earlier
    // lobby; they are emptied before step 8 adds the new ones.
    if (PlayerData* player = GameData::PlayerData.get()) {
        player->AllRoles.clear();
        player->AllEquips.clear();
    }

    OpeningStep(6, "growth fund");
    if (auto* view = GrowthFundView.get()) view->RefreshReward(false);

    OpeningStep(7, "top bar");
    if (auto* bar = TopInfos.get()) bar->LoginRefreshTextInfo();

    OpeningStep(8, "cards");
    if (auto* view = RoleView.get()) view->AddRoleItem();
    if (auto* view = EquipView.get()) view->AddEquipItem();

    OpeningStep(9, "attributes");
    PlayerData::UpdataAttributeData();

    OpeningStep(10, "chapter map");
    if (auto* view = LobbyView.get()) view->InitMapLevel();

    OpeningStep(11, "equip tab dot");
    // Needs the cards from step 8, since the dot asks both views and the hero card in use.
    if (auto* bar = DownBtns.get()) bar->SetRedDotActive(ClickBtnType::Equip, EquipTabDot());

    OpeningStep(12, "screen awake");
    ScreenAwake::Keep(true);
}

// One reason is enough, and the checks stop at the first that holds. A missing view or hero counts
// as no reason, so with none of them present the dot stays off.
bool LobbyUIController::EquipTabDot() const {
    const auto* roles = RoleView.get();
    const auto* equips = EquipView.get();
    // The card in use is stored under a more general type; the cast gives null if it is not a
    // RoleItem or if no card is set.
    const auto* hero = dynamic_cast<const RoleItem*>(PlayerData::NowUseRoleItem.get());
    return (roles && roles->CanSyn()) || (equips && equips->GetCanUp()) || (equips && equips->CanSyn()) ||
           (equips && equips->CanEquip()) || (hero && hero->CanUpgrade());
}

// Each view is compared with the requested type, so a type without a line here hides them all. The
// calls run in a fixed order: going from Shop to Battle activates the lobby view before the shop
// view is switched off.
void LobbyUIController::OpenView(ViewType viewType) {
    if (auto* frame = TipRwardFrame.get()) frame->CloseFrame();
    ShowView(LobbyView, viewType == ViewType::Battle);
    ShowView(ShopView, viewType == ViewType::Shop);
    ShowView(BaseView, viewType == ViewType::Base);
    ShowView(EquipView, viewType == ViewType::Equip);
    ShowView(RoleView, viewType == ViewType::Role);
    ShowView(TalentView, viewType == ViewType::Function);
    ShowView(EquipSyntheticView, viewType == ViewType::EquipSyn);
    ShowView(RoleSyntheticView, viewType == ViewType::RoleSyn);
    ShowView(AniSyntheticView, viewType == ViewType::AniSyn);
    ShowView(GrowthFundView, viewType == ViewType::GrowthFund);
    ShowView(ChallengeView, viewType == ViewType::Challenge);
}

// The action runs when the tween completes, about 0.1 s after the press, not during this call.
// Unscaled time lets buttons respond even while the time scale is 0.
engine::Tween LobbyUIController::ClickAni(engine::Transform& trans, std::function<void()> action) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kClickSound);
    const engine::Vec3 punch{kClickPunch, kClickPunch, kClickPunch};
    return engine::tween::punchScale(trans, punch, kClickSeconds, 1, 1)
        .setUnscaled()
        .onComplete([action = std::move(action)] {
            // Callers may leave the action out, and calling an empty std::function would throw.
            if (action) action();
        });
}

engine::Sequence LobbyUIController::PopupAni(engine::Transform& trans, std::function<void()> action) {
    return UIConst::PopupAni(trans, std::move(action));
}

void LobbyUIController::RefreshTopInfo() {
    if (auto* bar = TopInfos.get()) bar->RefreshTextInfo();
}

// Returns a copy, so changing the result does not affect the view's decks; without an equipment
// view the list is empty.
std::vector<ServiceDeck> LobbyUIController::ServiceDecks() const {
    const auto* view = EquipView.get();
    return view ? view->ServiceDecks : std::vector<ServiceDeck>{};
}

void LobbyUIController::RefreshEquipValue() {
    if (auto* view = EquipView.get()) view->RefreshValue();
}

}  // namespace game
