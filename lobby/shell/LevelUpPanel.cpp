/*
 * Shows the level just reached with the reward's icons, and sends the currencies to the top bar on
 * closing. OpenPanel stops scaled time, notes which currencies the reward holds, fills the row
 * with icons, hides them and schedules their reveal in real time. OnClickBtnClose undoes this:
 * time runs again, the pending reveal is cancelled and the icons are destroyed. The four flags are
 * all that is kept of the reward, and they decide which flocks fly.
 */
#include "lobby/shell/LevelUpPanel.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "engine/scene/Prefabs.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardReveal.h"
#include "lobby/shell/TopInfo.h"
#include "lobby/shell/UIFX_ItemFlock.h"
#include "lobby/shell/UnLockTipPanel.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the popup, in canvas units.
constexpr engine::Vec2 kBodySize{840, 940};
constexpr float kTitleY = 380;
constexpr engine::Vec2 kTitleSize{700, 100};
constexpr engine::Color kGold{1, 0.84f, 0.31f, 1};
constexpr float kDigitsY = 190;
constexpr engine::Vec2 kDigitSize{150, 210};
constexpr float kDigitGap = 75;  // half the distance of the two digits
constexpr float kValueY = 30;
constexpr engine::Vec2 kValueSize{760, 70};
constexpr int kValueFont = 44;
constexpr engine::Vec2 kRewardSize{760, 200};
constexpr float kRewardY = -160;
constexpr float kIconSpacing = 16;
constexpr engine::Vec2 kCloseSize{360, 120};
constexpr float kCloseY = -370;
constexpr engine::Color kCloseColor{0.24f, 0.52f, 0.30f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

constexpr int kCloseSound = 33;
constexpr int kCounterIconChild = 2;  // the coin and gem counters' icon

// '7' gives "Sprite/7". The std::string is needed, because adding a char to a bare literal would
// only move the pointer.
std::string DigitSprite(char digit) {
    return std::string("Sprite/") + digit;
}

// Stores the widgets in the panel's handles as it creates them, so the panel never searches for
// them by name.
engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, LevelUpPanel::kRootName);
    auto& panel = root.addComponent<LevelUpPanel>();
    engine::SceneObject& bodyObject = LobbyScreens::PanelBody(root, kBodySize);
    engine::Transform& body = bodyObject.transform();
    panel.trans_BG = static_cast<engine::RectTransform*>(&body);
    w::text("title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_level_up"),
            LobbyScreens::kTitleFontSize, engine::TextAnchor::MiddleCenter, kGold);

    engine::SceneObject& single = w::object("Single", body, {0, kDigitsY}, kDigitSize);
    panel.img_Num = &w::image("img_Num", single.transform(), {}, kDigitSize, kWhite, "Sprite/1");
    panel.Single = &single;
    // Each digit is 150 wide and sits 75 from the centre, so the two meet in the middle and fill
    // the 300-unit box. The sprites set here are replaced by ShowLevel.
    engine::SceneObject& twin = w::object("Double", body, {0, kDigitsY}, {kDigitSize.x * 2, kDigitSize.y});
    panel.img_Num1 = &w::image("img_Num1", twin.transform(), {-kDigitGap, 0}, kDigitSize, kWhite, "Sprite/1");
    panel.img_Num2 = &w::image("img_Num2", twin.transform(), {kDigitGap, 0}, kDigitSize, kWhite, "Sprite/0");
    panel.Double = &twin;

    panel.tex_Value = &w::text("tex_Value", body, {0, kValueY}, kValueSize, "", kValueFont);
    engine::SceneObject& reward = w::object("trans_reward", body, {0, kRewardY}, kRewardSize);
    auto& row = reward.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kIconSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    panel.trans_reward = static_cast<engine::RectTransform*>(&reward.transform());

    engine::Button& close = w::button("btn_Close", body, {0, kCloseY}, kCloseSize, kCloseColor);
    w::text("Label", close.transform(), {}, kCloseSize, LobbyText::Get("ui_continue"), kValueFont);
    panel.btn_Close = &close;
    // Present in the layout, not wired.
    engine::Button& skip = w::button("btn_Skip", body, {0, kCloseY}, kCloseSize, kCloseColor);
    skip.sceneObject().setActive(false);
    panel.btn_Skip = &skip;
    // The popup stays hidden until OpenPanel activates it.
    root.setActive(false);
    return root;
}

}  // namespace

void LevelUpPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// The listener is added here and not in OpenPanel, which runs for each level-up and would add
// another one every time.
void LevelUpPanel::start() {
    if (auto* b = btn_Close.get()) b->onClick().addListener([this] { OnClickBtnClose(); });
}

// The time scale of 0 set here lasts until OnClickBtnClose, so whatever must move while the popup
// is open has to run on real time.
void LevelUpPanel::OpenPanel(const Reward& reward) {
    engine::Time::setTimeScale(0);
    // An amount of zero leaves its flag false, and each opening overwrites all four, so nothing
    // carries over from an earlier level-up.
    haveCoin = reward.gold > 0;
    haveGem = reward.diamond > 0;
    haveXp = reward.exp > 0;
    haveEnergy = reward.energy > 0;
    sceneObject().setActive(true);
    if (auto* body = trans_BG.get()) LobbyUIController::PopupAni(*body);
    ShowLevel();
    engine::RectTransform* icons = trans_reward.get();
    if (!icons) return;
    // Clears icons left from an earlier opening before new ones are added to the row.
    LobbyScreens::DestroyChildren(*icons);
    if (auto* lobby = LobbyUIController::Instance()) lobby->ShowRewardItem(reward, *icons);
    // The row is laid out while the icons are still active; they are hidden only afterwards, to
    // wait for the reveal.
    if (auto* row = icons->sceneObject().getComponent<engine::HorizontalLayoutGroup>()) row->layoutNow();
    for (int i = 0; i < icons->childCount(); ++i) icons->child(i)->sceneObject().setActive(false);
    // Waits 0.35 seconds of real time, since a scaled wait would not end at time scale 0. The name
    // is the key that OnClickBtnClose cancels by.
    invokeRealtime("RevealIcons", kRevealDelay, [this] { RevealIcons(); });
}

// Level 7 shows Single with the picture 7; level 12 shows Double with 1 and 2. The two conditions
// exclude each other, so one group is always on and the other off.
void LevelUpPanel::ShowLevel() {
    const int level = PlayerData::PlayerLevel;
    const std::string digits = std::to_string(level);
    if (auto* o = Single.get()) o->setActive(level < 10);
    if (auto* o = Double.get()) o->setActive(level > 9);
    if (auto* t = tex_Value.get()) t->setText(LobbyText::Get("ui_reach_level") + digits);
    if (digits.size() == 1) {
        if (auto* image = img_Num.get()) image->setSprite(DigitSprite(digits[0]));
        // Returning here keeps digits[1] from being read for a one-digit level.
        return;
    }
    if (auto* image = img_Num1.get()) image->setSprite(DigitSprite(digits[0]));
    if (auto* image = img_Num2.get()) image->setSprite(DigitSprite(digits[1]));
}

// Runs after a delay, so the row is looked up again instead of being passed in.
void LevelUpPanel::RevealIcons() {
    engine::RectTransform* icons = trans_reward.get();
    if (!icons) return;
    for (int i = 0; i < icons->childCount(); ++i) RewardReveal::Pop(*icons->child(i), {}, true);
}

// Restores the time scale first, so the lobby runs again before the flocks and the unlock tip
// start.
void LevelUpPanel::OnClickBtnClose() {
    engine::Time::setTimeScale(1);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(kCloseSound);
    // A click within the first 0.35 seconds would otherwise leave a reveal waiting for a closed
    // panel.
    cancelInvoke("RevealIcons");
    sceneObject().setActive(false);
    if (auto* icons = trans_reward.get()) LobbyScreens::DestroyChildren(*icons);
    FlyToTopBar();
    LobbyUIController* lobby = LobbyUIController::Instance();
    // Skipped without a message when the lobby or its tip panel does not exist.
    if (auto* tip = lobby ? lobby->UnLockTipPanel.get() : nullptr) tip->OpenPanel(UnLockTipPanel::kByLevel);
}

// Sends one flock for each currency flagged by OpenPanel: a reward of 100 gold and 50 exp starts
// two. Without a lobby, a flock effect or a top bar nothing flies, and the bar is not refreshed
// from here.
void LevelUpPanel::FlyToTopBar() {
    LobbyUIController* lobby = LobbyUIController::Instance();
    auto* flock = lobby ? lobby->UIFX_ItemFlock.get() : nullptr;
    TopInfo* top = lobby ? lobby->TopInfos.get() : nullptr;
    if (!flock || !top) return;
    // The callback below can run after this method has returned, so it holds a handle and checks
    // that the bar still exists.
    const engine::Ref<TopInfo> bar = top;
    const auto fly = [flock, bar](engine::Transform* target, int kind) {
        if (!target) return;
        const engine::Vec3 world = target->position();
        // The flock takes local points, so the target's world x and y are converted and z is set
        // to 0; it starts from the local origin.
        const engine::Vec2 end = UIConst::GetScreenPointToLocalPoint({world.x, world.y});
        flock->SpawnItem1Flock(kFlockSize, {0, 0, 0}, {end.x, end.y, 0}, kind, [bar] {
            if (TopInfo* live = bar.get()) live->RefreshTextInfo();
        });
    };
    // Climbs from the number to its parent and takes the child at index 2, so reordering a
    // counter's children changes where the flock lands. A missing text or parent gives null, which
    // fly ignores.
    const auto counterIcon = [](const engine::Ref<engine::Text>& text) -> engine::Transform* {
        engine::Text* t = text.get();
        return t && t->transform().parent() ? t->transform().parent()->child(kCounterIconChild) : nullptr;
    };
    if (haveCoin) fly(counterIcon(top->text_coin), UIFX_ItemFlock::kCoin);
    if (haveGem) fly(counterIcon(top->text_gem), UIFX_ItemFlock::kGem);
    // Experience and energy have no icon lookup: the bar image and the add button are themselves
    // the targets.
    if (haveXp && top->image_xpBar1) fly(&top->image_xpBar1->transform(), UIFX_ItemFlock::kExp);
    if (haveEnergy && top->btn_addEnergy) fly(&top->btn_addEnergy->transform(), UIFX_ItemFlock::kEnergy);
}

}  // namespace game
