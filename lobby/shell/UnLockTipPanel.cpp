/*
 * Shows a tip when the player's level or chapter count unlocks a feature, then flies the feature's
 * icon to its lobby button. OpenPanel picks a table entry and hands it to GetEndPos and GetInfo,
 * which stores the row in orderId; closing the tip starts the flight. IconAnimation then refreshes
 * the button, may start a tutorial, sends the unlock through AccountManager and may open a second
 * tip. isUnLock carries that chain from one tip to the next while the panel is hidden in between.
 */
#include "lobby/shell/UnLockTipPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "core/audio/SoundManager.h"
#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shop/OpenOneOfFivePanel.h"
#include "lobby/shop/PatrolPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the tip, in canvas units.
constexpr engine::Vec2 kBodySize{760, 620};
constexpr engine::Vec2 kIconSize{200, 200};
constexpr float kIconY = 120;
constexpr engine::Vec2 kInfoSize{680, 140};
constexpr float kInfoY = -70;
constexpr int kInfoFont = 46;
constexpr engine::Vec2 kCloseSize{320, 110};
constexpr float kCloseY = -220;
constexpr engine::Color kCloseColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr int kCloseSound = 33;
constexpr int kAnimatedChild = 2;  // the popup tween runs on the tip's body

// static_system_unlock rows.
constexpr int kShopRow = 1;
constexpr int kBaseRow = 2;
constexpr int kTalentRow = 3;
constexpr int kPatrolRow = 4;
constexpr int kSignInRow = 5;
constexpr int kFundRow = 6;
constexpr int kChallengeRow = 7;
constexpr int kMissionRow = 8;

// The feature icons, by index.
constexpr const char* kIconSprites[] = {"Sprite/shop",           "Sprite/patrol",  "Sprite/signin",
                                        "Sprite/active pass",    "Sprite/mission", "Sprite/function icon",
                                        "Sprite/gold challenge", "Sprite/base"};
constexpr const char* kSignInIcon = "signin";
constexpr const char* kFundIcon = "active pass";
constexpr const char* kTalentIcon = "function icon";

// One tip of the table: the player's value that shows it, the icon and the row.
struct Unlock {
    // Compared for equality, so a tip shows at exactly this level or count and not at higher ones.
    int value;
    // Index into kIconSprites, whose order must therefore stay fixed: the shop's 0 is Sprite/shop,
    // the base's 7 is Sprite/base.
    int icon;
    int row;
};
constexpr Unlock kByLevelTips[] = {{1, 1, kPatrolRow}, {2, 0, kShopRow}, {3, 3, kFundRow}, {5, 7, kBaseRow}};
constexpr Unlock kSignInTip = {2, 2, kSignInRow};  // level 2 again, chained after the shop
constexpr Unlock kByChapterTips[] = {{2, 4, kMissionRow}, {4, 5, kTalentRow}, {5, 6, kChallengeRow}};

bool Flag(const char* guide) {
    // A guide that is absent from the map counts the same as one stored as 0.
    const auto flag = PlayerData::NoviceGuide.find(guide);
    return flag != PlayerData::NoviceGuide.end() && flag->second != 0;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, UnLockTipPanel::kRootName);
    auto& panel = root.addComponent<UnLockTipPanel>();
    panel.obj_BG = &root.transform().child(0)->sceneObject();
    // Child 1 holds the flying icon above everything; child 2 is the tip body.
    engine::SceneObject& flight = w::object("flight", root.transform(), {}, kIconSize);
    panel.img_AnimationIcon =
        &w::image("img_AnimationIcon", flight.transform(), {0, kIconY}, kIconSize, kWhite);
    panel.img_AnimationIcon->setRaycastTarget(false);
    // Must be created after the flight object to become child 2. With the two swapped, OpenPanel's
    // popup tween would run on the flying icon's holder instead.
    engine::SceneObject& body = LobbyScreens::PanelBody(root, kBodySize);
    panel.obj_trans = &body;
    panel.img_Icon = &w::image("img_Icon", body.transform(), {0, kIconY}, kIconSize, kWhite);
    panel.img_Icon->setRaycastTarget(false);
    panel.tex_Info = &w::text("tex_Info", body.transform(), {0, kInfoY}, kInfoSize, "", kInfoFont);
    engine::Button& close = w::button("btn_Close", body.transform(), {0, kCloseY}, kCloseSize, kCloseColor);
    w::text("Label", close.transform(), {}, kCloseSize, LobbyText::Get("ui_confirm"), kInfoFont);
    panel.btn_Close = &close;
    // Pushed in array order, so an Unlock's icon index is valid for both arrays.
    for (const char* sprite : kIconSprites) panel.Icons.push_back(engine::Sprites::load(sprite));
    // Stays hidden until GetEndPos activates it for a tip.
    root.setActive(false);
    return root;
}

}  // namespace

void UnLockTipPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void UnLockTipPanel::start() {
    if (auto* b = btn_Close.get()) b->onClick().addListener([this] { OnClickBtnClose(); });
}

// Finds where the icon of a row should land. The shop, base and talent buttons belong to the
// bottom bar, the others to the lobby view; the result is null when the lobby, its part or the
// button is missing, or the row is unknown.
engine::Transform* UnLockTipPanel::FeatureButton(int row) {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return nullptr;
    LobbyView* view = lobby->LobbyView.get();
    DownBtns* bar = lobby->DownBtns.get();
    const auto of = [](const engine::Ref<engine::Button>& b) { return b ? &b->transform() : nullptr; };
    switch (row) {
        case kPatrolRow:
            return view ? of(view->Btn_Patrol) : nullptr;
        case kSignInRow:
            return view ? of(view->Btn_Daily) : nullptr;
        case kFundRow:
            return view ? of(view->Btn_GrowthFund) : nullptr;
        case kMissionRow:
            return view ? of(view->Btn_Mission) : nullptr;
        case kChallengeRow:
            return view ? of(view->Btn_ChallengeGame) : nullptr;
        case kShopRow:
            return bar ? of(bar->shopBtn) : nullptr;
        case kBaseRow:
            return bar ? of(bar->baseBtn) : nullptr;
        case kTalentRow:
            return bar ? of(bar->functionBtn) : nullptr;
        default:
            return nullptr;
    }
}

void UnLockTipPanel::OpenPanel(int type) {
    orderId = 0;
    const Unlock* tip = nullptr;
    if (type == kByLevel) {
        const int level = PlayerData::PlayerLevel;
        for (const Unlock& u : kByLevelTips)
            if (u.value == level) tip = &u;
        // At level 2 the table gives the shop tip. When IconAnimation reopens the panel with the
        // chain still set, this line replaces it with the sign-in tip, so the two appear one after
        // the other.
        if (level == kSignInTip.value && isUnLock != kChainNone) tip = &kSignInTip;
    } else if (type == kByChapter) {
        for (const Unlock& u : kByChapterTips)
            if (u.value == PlayerData::LockLevelCount) tip = &u;
    }
    // No entry for this level or count, for example level 4: the panel is hidden and isUnLock is
    // left as it was.
    if (!tip) {
        sceneObject().setActive(false);
        return;
    }
    // Decides what follows when this tip closes: after the patrol tip the chapter tips are
    // checked, after the first level-2 tip the level tips again. The shop row sets its chain only
    // if none is pending.
    if (tip->row == kPatrolRow) isUnLock = kChainChapter;
    if (tip->row == kShopRow && isUnLock == kChainNone) isUnLock = kChainLevel;
    engine::Transform* button = FeatureButton(tip->row);
    // A missing button gives the zero vector, so the icon still flies, to whatever local point
    // that converts to.
    GetEndPos(tip->icon, button ? button->position() : engine::Vec3{});
    GetInfo(tip->row);
    if (engine::Transform* body = transform().child(kAnimatedChild)) LobbyUIController::PopupAni(*body);
    if (auto* o = obj_BG.get()) o->setActive(true);
    if (auto* o = obj_trans.get()) o->setActive(true);
    if (auto* fly = img_AnimationIcon.get()) {
        // The previous flight left this icon at its end point, so it is put back over the tip's
        // own icon and hidden until the next close.
        fly->sceneObject().setActive(false);
        if (auto* icon = img_Icon.get()) fly->transform().setLocalPosition(icon->transform().localPosition());
    }
}

void UnLockTipPanel::GetEndPos(int index, engine::Vec3 position) {
    // An index outside the loaded icons gives a null sprite instead of reading past the vector.
    const auto sprite = index >= 0 && index < static_cast<int>(Icons.size())
                            ? Icons[static_cast<std::size_t>(index)]
                            : nullptr;
    for (engine::Image* image : {img_Icon.get(), img_AnimationIcon.get()}) {
        if (!image) continue;
        image->setSprite(sprite);
        image->setNativeSize();
    }
    // The button's position is converted into local coordinates because the flight moves the
    // icon's local position.
    const engine::Vec2 end = UIConst::GetScreenPointToLocalPoint({position.x, position.y});
    endPos = {end.x, end.y, 0};
    // The panel becomes visible here, before OpenPanel starts the popup tween on its body.
    sceneObject().setActive(true);
}

void UnLockTipPanel::GetInfo(int row) {
    const static_system_unlock* unlock = static_system_unlock::Find(row);
    // A missing row is logged, and the tip still opens with just the "unlocked" wording. orderId
    // is set all the same, so the feature's button is refreshed later, but IconAnimation then
    // finds no row to send.
    if (!unlock) engine::Log::error("unlock tip: no static_system_unlock row " + std::to_string(row));
    if (auto* t = tex_Info.get())
        t->setText((unlock ? LobbyText::Get(unlock->SystemName) : std::string()) +
                   LobbyText::Get("ui_unlocked_now"));
    orderId = row;
}

void UnLockTipPanel::OnClickBtnClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    if (auto* o = obj_BG.get()) o->setActive(false);
    if (auto* o = obj_trans.get()) o->setActive(false);
    // Blocks a second press from starting another flight; IconAnimation enables the button again.
    if (auto* b = btn_Close.get()) b->setInteractable(false);
    engine::Image* fly = img_AnimationIcon.get();
    if (!fly) {
        // With no icon to fly, the closing steps run at once, so the unlock and the chain aren't
        // lost.
        IconAnimation();
        return;
    }
    fly->sceneObject().setActive(true);
    const engine::Ref<UnLockTipPanel> self = this;
    // On real time: a tip can come up while a level-up popup holds the lobby's game time, and its icon must
    // still land.
    engine::tween::moveLocal(fly->transform(), endPos, kFlightSeconds)
        .setUnscaled()
        .setEase(engine::Ease::InBack)
        .onComplete([self] {
            if (self) self->IconAnimation();
        });
}

void UnLockTipPanel::RefreshFeature() const {
    LobbyUIController* lobby = LobbyUIController::Instance();
    if (!lobby) return;
    LobbyView* view = lobby->LobbyView.get();
    DownBtns* bar = lobby->DownBtns.get();
    switch (orderId) {
        case kBaseRow:
            if (bar) bar->RefreshBtn();
            // The base is the one row that also opens the hero pick, after the bar has been
            // refreshed.
            if (auto* pick = lobby->OpenOneOfFivePanel.get())
                pick->OpenPanel(OpenOneOfFivePanel::kSecondGift);
            break;
        case kShopRow:
        case kTalentRow:
            if (bar) bar->RefreshBtn();
            break;
        case kPatrolRow:
            if (view) view->RefreshPatrolBtn();
            break;
        case kSignInRow:
            if (view) view->RefreshDailyBtn();
            break;
        case kFundRow:
            if (view) view->RefreshGrowthFundBtn();
            break;
        case kChallengeRow:
            if (view) view->RefreshChallengeBtn();
            GuideManager::GuideStepAction("guide_goldchallenge", 0);
            break;
        case kMissionRow:
            if (view) view->RefreshMissionBtn();
            break;
        default:
            break;
    }
}

void UnLockTipPanel::StartTutorial() const {
    LobbyUIController* lobby = LobbyUIController::Instance();
    // Until the patrol guide's flag is set, closing a tip of whatever feature leads to the patrol
    // panel, and the tutorials below are held back.
    if (!Flag(PatrolPanel::kGuide)) {
        // The patrol panel leads the patrol tutorial.
        if (auto* patrol = lobby ? lobby->PatrolPanel.get() : nullptr) patrol->OpenPanel();
        return;
    }
    const engine::Image* icon = img_Icon.get();
    const std::string name = icon && icon->sprite() ? icon->sprite()->name : std::string();
    // At level 2 the sign-in tip follows the shop tip, so the shop guide starts once both have
    // been closed.
    if (name == kSignInIcon) GuideManager::GuideStepAction("guide_shop", 0);
    // The fund and talent steps wait until the shop guide's flag is set. For other icons nothing
    // more happens here.
    if (!Flag("guide_shop")) return;
    if (name == kFundIcon && lobby) {
        if (auto* bar = lobby->DownBtns.get()) bar->sceneObject().setActive(false);
        lobby->OpenView(ViewType::GrowthFund);
    } else if (name == kTalentIcon) {
        GuideManager::GuideStepAction("guide_talent", 0);
    }
}

void UnLockTipPanel::IconAnimation() {
    if (auto* b = btn_Close.get()) b->setInteractable(true);
    // This, the tutorial and the unlock request read orderId or the shown sprite, so they must
    // come before any chained OpenPanel, which resets the first and replaces the second.
    RefreshFeature();
    StartTutorial();
    if (const static_system_unlock* unlock = static_system_unlock::Find(orderId))
        AccountManager::Instance().UnLockSystem(unlock->SystemId, [] {});
    // Hidden before the chain is followed, because OpenPanel activates the panel again if there is
    // another tip; hiding it afterwards would remove that tip.
    sceneObject().setActive(false);
    if (isUnLock == kChainChapter) {
        isUnLock = kChainNone;
        OpenPanel(kByChapter);
    } else if (isUnLock == kChainLevel) {
        // isUnLock is cleared after the call, unlike in the branch above, because OpenPanel needs
        // it still set to choose the sign-in tip. Cleared first, level 2 would show the shop tip
        // again and set the chain anew.
        OpenPanel(kByLevel);
        isUnLock = kChainNone;
    }
}

}  // namespace game
