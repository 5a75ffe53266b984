/*
 * Plays an opening over the lobby and then shows the cards it gave. Either OpenPanel overload
 * records in type which view it covers, hides that view and the bars, fills the card grid, lights
 * one box effect and starts Reveal. Reveal is a routine that pops the whole grid at once or card
 * after card, and a skip press reaches it only through isSkip. The close press reads type to bring
 * the same view back and empties the grid, which the next opening needs because AddCard clears
 * nothing.
 */
#include "lobby/shell/OpenBoxPanel.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/state/BackpackItemData.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/gear/EquipItem.h"
#include "lobby/gear/EquipView.h"
#include "lobby/gear/RoleItem.h"
#include "lobby/gear/RoleView.h"
#include "lobby/shell/DownBtns.h"
#include "lobby/shell/GuideMask.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shell/RewardReveal.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shop/DrawCardItem.h"
#include "lobby/shop/ShopView.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the screen, in canvas units.
constexpr engine::Color kScreenColor{0.03f, 0.04f, 0.08f, 0.96f};
constexpr engine::Color kPanelBgColor{0.14f, 0.17f, 0.25f, 0.95f};
constexpr engine::Vec2 kPanelBgSize{1000, 760};
constexpr float kCardsY = -20;
constexpr engine::Vec2 kCardsSize{960, 700};
// Five columns take 5 * 170 + 4 * 20 = 930 of the card area's 960, and ten cards make two rows of
// 2 * 190 + 24 = 404 within its 700.
constexpr engine::Vec2 kCellSize{170, 190};
constexpr engine::Vec2 kCellSpacing{20, 24};
constexpr int kPerRow = 5;
constexpr engine::Vec2 kFxSize{420, 420};
constexpr float kFxY = 640;
constexpr engine::Vec2 kBoxSize{220, 192};
constexpr engine::Color kGlowColor{1, 0.85f, 0.35f, 0.35f};
constexpr engine::Vec2 kTipSize{800, 70};
constexpr float kTipY = -560;
constexpr int kTipFontSize = 40;
constexpr engine::Color kTipColor{0.75f, 0.78f, 0.86f, 1};
constexpr engine::Vec2 kButtonSize{300, 110};
constexpr float kButtonY = -700;
constexpr int kButtonFontSize = 44;
constexpr engine::Color kCloseColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kSkipColor{0.30f, 0.34f, 0.46f, 1};
// One effect per crate row; the reward box uses the first.
constexpr const char* kCrateSprites[] = {"Sprite/box1", "Sprite/box2", "Sprite/box3"};

// The reveal.
constexpr int kOpenSound = 48;
constexpr int kCloseSound = 33;
constexpr float kOneByOneFirstWait = 0.7f;
constexpr float kOneByOneBgWait = 0.3f;
constexpr float kStepWait = 0.15f;
constexpr float kSingleFirstWait = 0.75f;
constexpr float kSingleBgWait = 0.15f;

constexpr int kHeroEntry = 1;
constexpr int kInUse = 2;

// Close and skip are both built here at the same spot, so only one may be shown at a time. Both
// start hidden, and Reveal decides when each appears.
engine::Button& LabelledButton(const char* name, engine::Transform& parent, engine::Color color,
                               const std::string& label) {
    engine::Button& button = w::button(name, parent, {0, kButtonY}, kButtonSize, color);
    w::text("Label", button.transform(), {}, kButtonSize, label, kButtonFontSize);
    button.sceneObject().setActive(false);
    return button;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, OpenBoxPanel::kRootName);
    // The new panel's first child is taken as its shade, looked up before anything else is added
    // under the root.
    if (auto* shade = root.transform().child(0)->sceneObject().getComponent<engine::Image>())
        shade->setColor(kScreenColor);
    auto& panel = root.addComponent<OpenBoxPanel>();
    // The order of the sprites matters: ShowEffect finds an effect by its position in Fx_Box, so
    // one inserted in the middle shifts the crates after it.
    for (const char* sprite : kCrateSprites) {
        engine::SceneObject& fx = w::object("Fx_Box", root.transform(), {0, kFxY}, kFxSize);
        w::image("glow", fx.transform(), {}, kFxSize, kGlowColor, "Sprite/quality_bg_7")
            .setRaycastTarget(false);
        w::image("box", fx.transform(), {}, kBoxSize, engine::Color::white(), sprite).setRaycastTarget(false);
        fx.setActive(false);
        panel.Fx_Box.emplace_back(static_cast<engine::RectTransform*>(&fx.transform()));
    }
    engine::Image& bg =
        w::image("rewardPanelBG", root.transform(), {0, kCardsY}, kPanelBgSize, kPanelBgColor);
    bg.setRaycastTarget(false);
    panel.rewardPanelBG = &bg.sceneObject();
    engine::SceneObject& cards = w::object("rewardItemTrans", root.transform(), {0, kCardsY}, kCardsSize);
    auto& grid = cards.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = kCellSpacing;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = kPerRow;
    grid.childAlignment = engine::TextAnchor::MiddleCenter;
    panel.rewardItemTrans = static_cast<engine::RectTransform*>(&cards.transform());
    engine::Text& hint =
        w::text("tip", root.transform(), {0, kTipY}, kTipSize, LobbyText::Get("ui_tap_to_close"),
                kTipFontSize, engine::TextAnchor::MiddleCenter, kTipColor);
    panel.tip = static_cast<engine::RectTransform*>(&hint.transform());
    panel.button_close =
        &LabelledButton("button_close", root.transform(), kCloseColor, LobbyText::Get("ui_collect"));
    panel.button_skip =
        &LabelledButton("button_skip", root.transform(), kSkipColor, LobbyText::Get("ui_tap_to_skip"));
    root.setActive(false);
    return root;
}

template <class T>
void Show(const engine::Ref<T>& object, bool shown) {
    if (auto* o = object.get()) o->sceneObject().setActive(shown);
}

// Refs to a SceneObject need their own overload, as the template reaches the object through a
// component. Both do nothing on an empty ref.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

// A display copy of a drawn entry: no press, no upgrade arrow.
void AddCard(engine::Transform& cards, const Backpack& entry) {
    const BackpackItemData data = BackpackItemData::FromBackpack(entry);
    auto* lobby = LobbyUIController::Instance();
    // Hero entries become RoleItem cards and other types EquipItem cards. The prefab comes from
    // the lobby's own view when there is one, else from the card class's default path; an entry
    // whose prefab can't be made is left out.
    if (entry.type == kHeroEntry) {
        const RoleView* roles = lobby ? lobby->RoleView.get() : nullptr;
        const engine::Ref<engine::SceneObject> object =
            engine::Prefabs::instantiate(roles ? roles->roleItemPre : RoleItem::kPrefabPath, &cards);
        if (auto* card = object ? object->getComponent<RoleItem>() : nullptr) {
            card->Init(data.ItemId, data.NameId, data.Level, entry.quality);
            card->setBtnClick(false);
            card->setImgUpActive(false);
        }
        return;
    }
    const EquipView* equips = lobby ? lobby->EquipView.get() : nullptr;
    const engine::Ref<engine::SceneObject> object =
        engine::Prefabs::instantiate(equips ? equips->equipItemPre : EquipItem::kPrefabPath, &cards);
    if (auto* card = object ? object->getComponent<EquipItem>() : nullptr) {
        card->InitData(data.ItemId, data.NameId, entry.status == kInUse, data.Level, entry.quality, false);
        card->setBtnClick(false);
        card->setImgUpActive(false);
    }
}

void PlaySE(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

}  // namespace

void OpenBoxPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void OpenBoxPanel::start() {
    isSkip = false;
    Finish = false;
    if (auto* b = button_close.get()) b->onClick().addListener([this] { OnClickBtnClose(); });
    if (auto* b = button_skip.get()) b->onClick().addListener([this] { OnClickBtnSkip(); });
}

// The views hidden here must match those OnClickBtnClose shows again. That one chooses by type, so
// each OpenPanel sets type to agree with the flag it passes: kDraw with true, kReward with false.
void OpenBoxPanel::Cover(bool drawn) {
    if (auto* lobby = LobbyUIController::Instance()) {
        if (drawn) {
            Show(lobby->ShopView, false);
        } else {
            Show(lobby->LobbyView, false);
        }
        Show(lobby->TopInfos, false);
        Show(lobby->DownBtns, false);
    }
    Show(rewardPanelBG, false);
    Show(tip, false);
    Show(button_close, false);
    sceneObject().setActive(true);
}

void OpenBoxPanel::ShowEffect(int orderId) {
    // orderId counts from 1 and the vector from 0, so orderId 3 lights entry 2 and hides entries 0
    // and 1. An id outside the range hides them all.
    for (std::size_t i = 0; i < Fx_Box.size(); ++i) Show(Fx_Box[i], static_cast<int>(i) + 1 == orderId);
}

// The cards are added before Reveal starts, because its first steps lay out and hide whatever the
// grid holds by then. The list is read only during this call.
void OpenBoxPanel::OpenPanel(const DrawCardItem& drawCardItem, const std::vector<Backpack>& list) {
    if (auto* mask = GuideMask::Self()) mask->Close();
    type = kDraw;
    Cover(true);
    if (auto* cards = rewardItemTrans.get()) {
        for (const Backpack& entry : list) AddCard(*cards, entry);
    }
    ShowEffect(drawCardItem.orderId);
    startRoutine(Reveal(drawCardItem.orderId == kOneByOneCrate));
}

void OpenBoxPanel::OpenPanel(const Reward& reward) {
    type = kReward;
    Cover(false);
    if (auto* cards = rewardItemTrans.get()) {
        if (auto* lobby = LobbyUIController::Instance()) lobby->ShowRewardItem(reward, *cards);
    }
    ShowEffect(1);
    startRoutine(Reveal(false));
}

// Puts the close button where the skip button was. isSkip has to be cleared because the panel is
// reused: left true, the next one-by-one reveal would show its cards at its first step.
void OpenBoxPanel::EndOneByOne() {
    Show(button_skip, false);
    Show(button_close, true);
    Show(tip, true);
    isSkip = false;
    Finish = false;
}

engine::Routine OpenBoxPanel::Reveal(bool oneByOne) {
    PlaySE(kOpenSound);
    if (auto* cards = rewardItemTrans.get()) {
        // Places the cards at once, before either branch below hides the grid or its cards.
        if (auto* grid = cards->sceneObject().getComponent<engine::GridLayoutGroup>()) grid->layoutNow();
    }
    if (!oneByOne) {
        Show(button_skip, false);
        // The whole grid is hidden and later popped as one object, so single cards need no tween
        // here. It appears 0.75 + 0.15 = 0.9 seconds after the start.
        Show(rewardItemTrans, false);
        co_await engine::waitSeconds(kSingleFirstWait);
        Show(rewardPanelBG, true);
        co_await engine::waitSeconds(kSingleBgWait);
        // Fetched again after the waits, since the grid may have gone while the routine slept.
        engine::RectTransform* cards = rewardItemTrans.get();
        if (!cards) co_return;
        PlaySE(RewardReveal::kPopSound);
        cards->sceneObject().setActive(true);
        cards->setLocalScale(engine::Vec3{RewardReveal::kStartScale, RewardReveal::kStartScale, 1});
        engine::Sequence pop = engine::tween::sequence();
        pop.append(engine::tween::scale(*cards, RewardReveal::kDipScale, RewardReveal::kDipSeconds));
        pop.append(engine::tween::scale(*cards, RewardReveal::kBounceScale, RewardReveal::kBounceSeconds));
        // The close button, hidden by Cover, comes back after the bounce and before the last
        // scaling to 1, so a press can arrive while the grid is still settling.
        pop.appendCallback([this] {
            Show(tip, true);
            Show(button_close, true);
        });
        pop.append(engine::tween::scale(*cards, 1.0f, RewardReveal::kRestSeconds));
        pop.setTarget(*cards);
        co_return;
    }
    if (engine::RectTransform* cards = rewardItemTrans.get()) {
        // Here the grid stays active and its cards are hidden one at a time, so each can be popped
        // on its own in the loop below.
        for (int i = 0; i < cards->childCount(); ++i) cards->child(i)->sceneObject().setActive(false);
    }
    co_await engine::waitSeconds(kOneByOneFirstWait);
    Show(rewardPanelBG, true);
    co_await engine::waitSeconds(kOneByOneBgWait);
    Show(button_skip, true);
    // The ref and the child count are read anew each turn, because the grid can vanish or be
    // emptied during a wait. Ten cards start over about 10 * 0.15 = 1.5 seconds.
    for (int i = 0; rewardItemTrans && i < rewardItemTrans->childCount(); ++i) {
        engine::RectTransform& cards = *rewardItemTrans.get();
        // A skip shows the cards from i on at full size and ends any tween on them. With ten cards
        // and a press during the wait after card 3, cards 4 to 9 appear together, while cards 0 to
        // 3 finish their own pops.
        if (isSkip) {
            for (int j = i; j < cards.childCount(); ++j) {
                engine::Transform& card = *cards.child(j);
                engine::TweenManager::instance().killTarget(card);
                card.sceneObject().setActive(true);
                card.setLocalScale(engine::Vec3::one());
            }
            Finish = true;
            break;
        }
        if (Finish) break;
        const bool last = i == cards.childCount() - 1;
        RewardReveal::Pop(*cards.child(i), [this, last] { Finish = last; });
        co_await engine::waitSeconds(kStepWait);
    }
    EndOneByOne();
}

// Only leaves a flag, which Reveal sees at its next step, up to 0.15 seconds later. Hiding the
// button at once keeps a second press from coming in meanwhile.
void OpenBoxPanel::OnClickBtnSkip() {
    isSkip = true;
    Show(button_skip, false);
}

void OpenBoxPanel::OnClickBtnClose() {
    PlaySE(kCloseSound);
    sceneObject().setActive(false);
    Show(button_close, false);
    if (auto* lobby = LobbyUIController::Instance()) {
        if (type == kDraw) {
            Show(lobby->ShopView, true);
        } else {
            Show(lobby->LobbyView, true);
        }
        Show(lobby->TopInfos, true);
        Show(lobby->DownBtns, true);
    }
    // Without this the next draw's cards would be added behind these.
    if (auto* cards = rewardItemTrans.get()) LobbyScreens::DestroyChildren(*cards);
}

// Tied to the panel being disabled rather than to the close press, so the top bar's texts are
// refreshed whichever code turns the panel off.
void OpenBoxPanel::onDisable() {
    if (auto* lobby = LobbyUIController::Instance()) {
        if (auto* top = lobby->TopInfos.get()) top->RefreshTextInfo();
    }
}

}  // namespace game
