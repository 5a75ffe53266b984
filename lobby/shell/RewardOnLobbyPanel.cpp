/*
 * Shows won rewards in a lobby popup that grows with the number of icons, then sends coins, gems
 * and experience flying to the top bar when it closes. Each OpenPanel overload resets the flags,
 * notes which currencies were won and calls Open, which fills the list, sizes it and starts
 * Reveal. ClosePanel and Reveal talk through two flags: isSkip asks the reveal to hurry, and
 * Finish says that the next press may really close. The have flags must last until ClosePanel has
 * read them, so they are reset only on opening.
 */
#include "lobby/shell/RewardOnLobbyPanel.h"

#include <cmath>
#include <vector>

#include "core/audio/SoundManager.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/DemotionPanel.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardReveal.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shop/PatrolPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the popup, in canvas units.
constexpr int kPerRow = 5;
// Equal to the cell height of 150. FitToRows counts with this value while the grid places by
// kCellSize, so change both together.
constexpr float kRowHeight = 150;  // the fit counts this per row
constexpr engine::Vec2 kCellSize{150, 150};
constexpr engine::Vec2 kCellSpacing{22, 30};
constexpr float kGridTop = 20;
// 5 * 150 + 4 * 22 = 838, which leaves a margin inside the 920 wide background.
constexpr float kGridWidth = kPerRow * kCellSize.x + (kPerRow - 1) * kCellSpacing.x;
constexpr float kBgExtra = 110;  // the background is this much taller than the grid
constexpr float kBgWidth = 920;
constexpr engine::Vec2 kTitleSize{800, 90};
constexpr int kTitleFontSize = 60;
constexpr float kTitleGap = 70;
constexpr int kHintFontSize = 36;
constexpr engine::Color kBgColor{0.17f, 0.20f, 0.28f, 1};
constexpr engine::Color kHintColor{0.75f, 0.78f, 0.86f, 1};
constexpr engine::Color kInvisible{0, 0, 0, 0};

// The reveal.
constexpr float kFirstWait = 0.2f;
constexpr float kStepWait = 0.15f;
constexpr int kCloseSound = 33;

// The flights home.
constexpr int kFlockSize = 20;
constexpr int kCounterIconIndex = 2;  // the counter's icon: child 2 of the text's parent

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, RewardOnLobbyPanel::kRootName);
    auto& panel = root.addComponent<RewardOnLobbyPanel>();
    engine::SceneObject& body = w::object(LobbyScreens::kBodyName, root.transform(), {}, {kBgWidth, 400});
    engine::Image& bg =
        w::image(RewardOnLobbyPanel::kBgName, body.transform(), {}, {kBgWidth, 400}, kBgColor);
    bg.setRaycastTarget(false);
    panel.BG = &bg;
    engine::SceneObject& list =
        w::object(RewardOnLobbyPanel::kRootListName, body.transform(), {}, {kGridWidth, 150});
    auto& grid = list.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = kCellSpacing;
    grid.padding.top = kGridTop;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = kPerRow;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    panel.Root = static_cast<engine::RectTransform*>(&list.transform());
    w::text("Title", bg.transform(), {}, kTitleSize, LobbyText::Get("ui_rewards"), kTitleFontSize);
    w::text("Hint", bg.transform(), {}, kTitleSize, LobbyText::Get("ui_tap_to_close"), kHintFontSize,
            engine::TextAnchor::MiddleCenter, kHintColor);
    // On top of everything: the whole popup is the close button.
    engine::Button& close = w::button(RewardOnLobbyPanel::kCloseName, root.transform(), {}, {}, kInvisible);
    static_cast<engine::RectTransform&>(close.transform()).stretchToParent();
    panel.Btn_close = &close;
    root.setActive(false);
    return root;
}

// Title above and hint below the background, whatever its height.
void PlaceCaptions(engine::Image& bg) {
    // For a background 480 high, half is 240, so the title sits at 310 and the hint at -310.
    const float half = static_cast<engine::RectTransform&>(bg.transform()).sizeDelta().y / 2;
    if (engine::Transform* title = bg.transform().find("Title")) {
        static_cast<engine::RectTransform*>(title)->setAnchoredPosition({0, half + kTitleGap});
    }
    if (engine::Transform* hint = bg.transform().find("Hint")) {
        static_cast<engine::RectTransform*>(hint)->setAnchoredPosition({0, -half - kTitleGap});
    }
}

void FlyHome(UIFX_ItemFlock& flock, engine::Text* counter, int kind, const std::function<void()>& refresh) {
    if (!counter) return;
    engine::Transform* group = counter->transform().parent();
    engine::Transform* target = group ? group->child(kCounterIconIndex) : nullptr;
    // Without an icon beside the counter, the flight ends at the counter text itself.
    if (!target) target = &counter->transform();
    const engine::Vec3 world = target->position();
    const engine::Vec2 end = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
    flock.SpawnItem1Flock(kFlockSize, {0, 0, 0}, {end.x, end.y, 0}, kind, refresh);
}

}  // namespace

void RewardOnLobbyPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void RewardOnLobbyPanel::start() {
    if (auto* close = Btn_close.get()) {
        close->onClick().addListener([this] {
            ClosePanel();
            if (CloseCall) CloseCall();
        });
    }
}

// The unnamed bool is not read; it only selects this overload, which leaves the patrol panel alone
// where the one below closes it.
void RewardOnLobbyPanel::OpenPanel(const Reward& reward, bool) {
    // ClosePanel leaves CloseCall set, so a callback from an earlier opening would run on this
    // popup's presses if it were not dropped here.
    CloseCall = nullptr;
    reSet();
    setType(&reward, 0);
    // Capturing the reward by reference is fine because Open runs the fill before it returns and
    // does not keep it.
    Open([this, &reward](engine::Transform& list) {
        if (auto* lobby = LobbyUIController::Instance()) lobby->ShowRewardItem(reward, list);
    });
}

void RewardOnLobbyPanel::OpenPanel(const Reward& reward) {
    CloseCall = nullptr;
    reSet();
    setType(&reward, 0);
    Open([this, &reward](engine::Transform& list) {
        if (auto* lobby = LobbyUIController::Instance()) {
            if (auto* patrol = lobby->PatrolPanel.get()) patrol->ClosePanel();
            lobby->ShowRewardItem(reward, list);
        }
    });
}

void RewardOnLobbyPanel::OpenPanel(const std::vector<Backpack>& backpack, int gold,
                                   std::function<void()> closeCall) {
    reSet();
    CloseCall = std::move(closeCall);
    // Set after reSet, which would wipe it. This path knows only of gold, so no gems or experience
    // fly home from it.
    haveCoin = gold > 0;
    Open([this, &backpack, gold](engine::Transform& list) {
        if (auto* lobby = LobbyUIController::Instance()) {
            if (auto* demotion = lobby->DemotionPanel.get()) demotion->ClosePanel();
            lobby->ShowRewardItem(backpack, list, gold);
        }
    });
}

void RewardOnLobbyPanel::Open(const std::function<void(engine::Transform&)>& fill) {
    // Presses are off until the callback given to PopupAni turns them on again. It holds a Ref,
    // not a plain pointer, so it does nothing if the button has gone by then.
    if (auto* close = Btn_close.get()) close->setInteractable(false);
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex)) {
        LobbyUIController::PopupAni(*body, [close = Btn_close] {
            if (auto* button = close.get()) button->setInteractable(true);
        });
    }
    sceneObject().setActive(true);
    engine::RectTransform* list = Root.get();
    if (!list) return;
    // The order is fixed: FitToRows counts the icons that fill adds, and Reveal then hides them.
    fill(*list);
    FitToRows();
    startRoutine(Reveal());
}

void RewardOnLobbyPanel::FitToRows() {
    engine::RectTransform* list = Root.get();
    auto* grid = list ? list->sceneObject().getComponent<engine::GridLayoutGroup>() : nullptr;
    if (!list || !grid) return;
    // Rounds up to whole rows. Seven icons give (7 + 4) / 5 = 2 rows, so the height is 2 * 150 + 1
    // * 30 + 2 * 20 = 370 and the background is 370 + 110 = 480.
    const int rows = (list->childCount() + kPerRow - 1) / kPerRow;
    const float height = static_cast<float>(rows) * kRowHeight +
                         static_cast<float>(rows - 1) * grid->spacing.y + 2 * grid->padding.top;
    list->setSizeDelta({list->sizeDelta().x, height});
    // Laid out again with the new height, before Reveal hides the icons.
    grid->layoutNow();
    if (auto* bg = BG.get()) {
        auto& rect = static_cast<engine::RectTransform&>(bg->transform());
        rect.setSizeDelta({rect.sizeDelta().x, height + kBgExtra});
        PlaceCaptions(*bg);
    }
}

engine::Routine RewardOnLobbyPanel::Reveal() {
    engine::RectTransform* list = Root.get();
    if (!list) co_return;
    for (int i = 0; i < list->childCount(); ++i) list->child(i)->sceneObject().setActive(false);
    co_await engine::waitSeconds(kFirstWait);
    // The list may be emptied or gone after any wait, so the ref and the count are read anew each
    // turn.
    for (int i = 0; Root && i < Root->childCount(); ++i) {
        engine::RectTransform& icons = *Root.get();
        // Must come before the Finish test. After a skip press, an icon ending its pop sets Finish
        // too, and testing that first would end the routine with the remaining icons still hidden.
        if (isSkip) {
            for (int j = i; j < icons.childCount(); ++j) {
                engine::Transform& icon = *icons.child(j);
                engine::TweenManager::instance().killTarget(icon);
                icon.sceneObject().setActive(true);
                icon.setLocalScale(engine::Vec3::one());
            }
            Finish = true;
            co_return;
        }
        if (Finish) co_return;
        const bool last = i == icons.childCount() - 1;
        engine::Transform& icon = *icons.child(i);
        const engine::Ref<engine::Transform> iconRef(&icon);
        RewardReveal::Pop(icon, [this, last, iconRef] {
            // An icon that was already popping when the skip came ends after Finish is set.
            // Storing isSkip rather than false keeps it from taking Finish back and costing the
            // player another press.
            Finish = last ? true : isSkip;
            if (isSkip) {
                if (auto* shown = iconRef.get()) shown->setLocalScale(engine::Vec3::one());
            }
        });
        co_await engine::waitSeconds(kStepWait);
    }
    // Nothing to reveal: the reveal is over, so a press closes the popup.
    if (Root && Root->childCount() == 0) Finish = true;
}

// Handles two kinds of press. While the reveal runs, Finish is false, so the press only sets
// isSkip and the icons still hidden appear at the routine's next step. Once Finish is true, the
// press hides the popup, empties the list, starts the flights and reports the guide step.
void RewardOnLobbyPanel::ClosePanel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    const bool finished = Finish;
    isSkip = true;
    if (!finished) return;
    sceneObject().setActive(false);
    if (engine::RectTransform* list = Root.get()) LobbyScreens::DestroyChildren(*list);
    FlyRewardsHome();
    GuideManager::GuideStepAction("guide_character", 0);
}

// Needs both the flock and the top bar; without either, the popup closes with no flights and
// refresh is never passed on.
void RewardOnLobbyPanel::FlyRewardsHome() const {
    LobbyUIController* lobby = LobbyUIController::Instance();
    UIFX_ItemFlock* flock = lobby ? lobby->UIFX_ItemFlock.get() : nullptr;
    TopInfo* bar = lobby ? lobby->TopInfos.get() : nullptr;
    if (!flock || !bar) return;
    const std::function<void()> refresh = [] {
        // Looks the controller up again when it runs instead of keeping the pointer from above,
        // which may no longer be valid by then.
        if (auto* lobby = LobbyUIController::Instance()) lobby->RefreshTopInfo();
    };
    if (haveCoin) FlyHome(*flock, bar->text_coin.get(), UIFX_ItemFlock::kCoin, refresh);
    if (haveGem) FlyHome(*flock, bar->text_gem.get(), UIFX_ItemFlock::kGem, refresh);
    // Experience has a bar instead of a counter text, so its target is worked out here and not
    // through FlyHome.
    if (haveXp && bar->image_xpBar1) {
        const engine::Vec3 world = bar->image_xpBar1->transform().position();
        const engine::Vec2 end = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
        flock->SpawnItem1Flock(kFlockSize, {0, 0, 0}, {end.x, end.y, 0}, UIFX_ItemFlock::kExp, refresh);
    }
}

void RewardOnLobbyPanel::reSet() {
    Finish = haveCoin = haveGem = haveXp = isSkip = false;
}

// A null reward counts as holding nothing, so then only a positive gold can set a flag.
void RewardOnLobbyPanel::setType(const Reward* reward, int gold) {
    haveCoin = (reward && reward->gold > 0) || gold > 0;
    haveGem = reward && reward->diamond > 0;
    haveXp = reward && reward->exp > 0;
}

}  // namespace game
