/*
 * Builds and runs the revive offer: a dial counts down while the player may spend a coin, watch a
 * video or give up. Init has to run for each opening, since it clears isOpen and restarts the
 * countdown. Despite its name, isOpen turns true once the offer is answered; the coin button, the
 * video and the end of the countdown check it before acting, so a late answer has no effect. A
 * coin or a finished video leads to Revive, while giving up or running out of time leads to
 * gameover.
 */
#include "battle/ui/ChangeUI.h"

#include <cmath>
#include <string>

#include "account/AccountManager.h"
#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "battle/services/IBattleHeroManager.h"
#include "battle/ui/BattleTexts.h"
#include "battle/ui/PanelWidgets.h"
#include "battle/ui/UIManager.h"
#include "core/common/GameDebug.h"
#include "core/state/PlayerData.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

using namespace panels;
namespace w = engine::widgets;

// Layout, in canvas units of the portrait 1080 x 1920 canvas (centre 0, 0).
constexpr int kCanvasOrder = 12;
constexpr engine::Vec2 kBoxSize{920, 1180};
constexpr engine::Vec2 kTitlePosition{0, 470};
constexpr int kTitleFont = 96;
constexpr engine::Vec2 kDialPosition{0, 230};
constexpr engine::Vec2 kDialSize{280, 280};
constexpr engine::Color kDialColor{0.86f, 0.26f, 0.22f, 1};
constexpr int kCountFont = 160;
// Positions are centres, so the height matters for the stack: the coin button spans 10 down to
// -150 and the video button -190 down to -350, which leaves 40 units between them.
constexpr engine::Vec2 kButtonSize{760, 160};
constexpr engine::Vec2 kCoinPosition{0, -70};
constexpr engine::Vec2 kVideoPosition{0, -270};
constexpr int kButtonFont = 46;
constexpr engine::Vec2 kButtonLabelPosition{-40, 0};
constexpr engine::Vec2 kButtonLabelSize{520, 120};
constexpr engine::Vec2 kCoinIconPosition{-310, 0};
constexpr engine::Vec2 kCoinIconSize{100, 100};
constexpr engine::Vec2 kCoinsPosition{250, 0};
constexpr engine::Vec2 kCoinsSize{150, 80};
constexpr int kCoinsFont = 48;
// Relative to the coin button's centre: the badge reaches 385 across and 95 up, while the button
// ends at 380 and 80, so it juts slightly over the top right corner.
constexpr engine::Vec2 kChancesPosition{350, 60};
constexpr engine::Vec2 kChancesSize{70, 70};
constexpr engine::Color kChancesBack{0.05f, 0.07f, 0.12f, 0.9f};
constexpr int kChancesFont = 40;
constexpr engine::Vec2 kClosePosition{0, -470};
constexpr engine::Vec2 kCloseSize{420, 120};

constexpr const char* kVideoEvent = "VideoEvent";

// A null button is ignored, so callers can pass an unset reference straight in.
void SetInteractable(engine::Button* button, bool on) {
    if (!button) return;
    button->setInteractable(on);
    // Disabled buttons take the grey look in place of the mask material.
    if (auto* image = button->sceneObject().getComponent<engine::Image>())
        image->setLook(on ? engine::ImageLook::Normal : engine::ImageLook::Grey);
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = PanelRoot(ChangeUI::kRootName, parent, kCanvasOrder);
    auto& panel = root.addComponent<ChangeUI>();
    engine::Image& box = w::image("bg", root.transform(), {}, kBoxSize, kBoxColor);
    engine::Transform& b = box.transform();
    Label(w::text("Title", b, kTitlePosition, {860, 130}, BattleTexts::Get("ui_revive_title"), kTitleFont,
                  engine::TextAnchor::MiddleCenter, kGold));
    engine::Image& dial = Decor(w::image("Dial", b, kDialPosition, kDialSize, kDialColor));
    panel.countDownText = &Label(w::text("countDownText", dial.transform(), {}, kDialSize,
                                         std::to_string(ChangeUI::kCountdownSeconds), kCountFont));

    engine::Button& coin = LabelledButton("resurrectionBtn", b, kCoinPosition, kButtonSize, kGreenButton,
                                          BattleTexts::Get("ui_revive_coin"), kButtonFont);
    engine::Transform& c = coin.transform();
    // The label is moved left to make room for the coin count. This has to happen before the other
    // texts are added, while the button's own label is the only text the child search can find.
    c.sceneObject().getComponentInChildren<engine::Text>()->transform().setLocalPosition(
        {kButtonLabelPosition.x, kButtonLabelPosition.y, 0});
    Decor(
        w::image("icon", c, kCoinIconPosition, kCoinIconSize, engine::Color::white(), "Sprite/item_revive"));
    panel.resurrectionText = &Label(w::text("resurrectionText", c, kCoinsPosition, kCoinsSize, "x0",
                                            kCoinsFont, engine::TextAnchor::MiddleRight));
    engine::Image& chances = Decor(w::image("Chances", c, kChancesPosition, kChancesSize, kChancesBack));
    panel.resChanceText = &Label(w::text("resChanceText", chances.transform(), {}, kChancesSize,
                                         std::to_string(ChangeUI::kCoinRevives), kChancesFont));
    panel.resurrectionBtn = &coin;

    panel.adsBtn = &LabelledButton("adsBtn", b, kVideoPosition, kButtonSize, kBlueButton,
                                   "\u25B6 " + BattleTexts::Get("ui_revive_video"), kButtonFont);
    panel.closeBtn = &LabelledButton("closeBtn", b, kClosePosition, kCloseSize, kGreyButton,
                                     BattleTexts::Get("ui_give_up"), kButtonFont);

    // The listeners hold a plain pointer to the panel, which sits on the root object above these
    // buttons.
    ChangeUI* self = &panel;
    panel.closeBtn->onClick().addListener([self] { self->gameover(); });
    panel.adsBtn->onClick().addListener([self] { self->OnClickBtnAds(); });
    panel.resurrectionBtn->onClick().addListener([self] { self->OnClickBtnRes(); });
    // The root is left hidden, so placing the prefab does not show the offer.
    root.setActive(false);
    return root;
}

}  // namespace

void ChangeUI::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void ChangeUI::onDestroy() {
    tween.kill();
}

bool ChangeUI::HasChance() const {
    const auto* ui = UIManager::Instance();
    return ui && ui->chance == 0;
}

// resAds and resChance are not reset here, so a video or coin revive used earlier still counts
// against the limit when the panel opens again.
void ChangeUI::Init() {
    if (auto* ui = UIManager::Instance()) ui->chance = 0;
    isOpen = false;
    ShowCoinTexts();
    // Both counters are set before the countdown starts. The tween reads its starting value from
    // count, and a shownCount_ left at 0 by the last run would block every later text change.
    count = kCountdownSeconds;
    shownCount_ = kCountdownSeconds;
    if (auto* text = countDownText.get()) text->setText(std::to_string(kCountdownSeconds));
    StartCountdown();
    RefreshView();
}

void ChangeUI::StartCountdown() {
    tween.kill();
    // Start value and duration are the same number, so with linear easing count drops by exactly
    // one per second. Unscaled time keeps it falling while the game is paused.
    tween = engine::tween::to([this] { return count; }, [this](float value) { count = value; }, 0.0f,
                              static_cast<float>(kCountdownSeconds))
                .setEase(engine::Ease::Linear)
                .setUnscaled()
                .setTarget(*this)
                .onUpdate([this] {
                    // Each whole second shows once: 9 after the first second, 0 at the end.
                    const int whole = static_cast<int>(std::ceil(count));
                    // Updates come many times a second, but the text is rewritten only when the
                    // rounded-up value drops: 8.7 and 8.2 both round to 9, and 8.0 is the first to
                    // show 8.
                    if (whole >= shownCount_) return;
                    shownCount_ = whole;
                    if (auto* text = countDownText.get()) text->setText(std::to_string(shownCount_));
                })
                .onComplete([this] {
                    // The check keeps an offer that has already been answered from also ending in
                    // defeat.
                    if (!isOpen) gameover();
                });
}

void ChangeUI::ShowCoinTexts() {
    if (auto* text = resChanceText.get()) {
        text->setText(std::to_string(resChance));
        text->setColor(resChance != 0 ? kGreen : kRed);
    }
    const int coins = PlayerData::PropsData.ResurrectionCoin;
    if (auto* text = resurrectionText.get()) {
        text->setText("x" + std::to_string(coins));
        text->setColor(coins > 0 ? kWhite : kRed);
    }
}

// The coin button needs both a coin in stock and a coin revive left, while the video button
// depends on resAds alone.
void ChangeUI::RefreshView() {
    SetInteractable(adsBtn.get(), resAds != 0);
    ShowCoinTexts();
    SetInteractable(resurrectionBtn.get(), PlayerData::PropsData.ResurrectionCoin > 0 && resChance != 0);
}

// Reached from the give-up button and from the end of the countdown. The tween is killed so that a
// manual refusal is not followed by a second call when time runs out.
void ChangeUI::gameover() {
    isOpen = true;
    tween.kill();
    sceneObject().setActive(false);
    if (auto* ui = UIManager::Instance()) ui->CallGameOverWindow();
}

void ChangeUI::OnClickBtnAds() {
    // One video at a time: a second tap while it is asked for or shown does nothing.
    if (isOpen || videoPending_) return;
    videoPending_ = true;
    // The video ends at some later time, so the callback goes through a Ref and does nothing if
    // the panel is gone by then.
    const engine::Ref<ChangeUI> self(this);
    AdManager::Instance().ShowRewardVideo([self] {
        if (auto* panel = self.get()) panel->OnVideoWatched();
    });
}

void ChangeUI::OnVideoWatched() {
    // Cleared before the early return, so that a video finishing too late does not block the
    // button at the next offer.
    videoPending_ = false;
    // The countdown goes on during the video: once it has declined, the defeat stands.
    if (isOpen) {
        GameDebug::LogShowy("revive video finished after the offer was answered: no revive");
        return;
    }
    tween.kill();
    isOpen = true;
    // Set before RefreshView, which reads it to turn the video button grey.
    resAds = 0;
    RefreshView();
    Revive();
    AnalysisManager::Instance().Analysis(kVideoEvent, AnalysisParams{{"WatchVideoTimes", "VideoFinish"}});
}

void ChangeUI::OnClickBtnRes() {
    if (isOpen) return;
    tween.kill();
    isOpen = true;
    resChance -= 1;
    // The coin is taken once the server has stored the revive; the revive itself does not wait.
    AccountManager::Instance().Resurrection([] {
        // The callback captures nothing from the panel, so it can run after the panel has closed.
        // The coin is taken from both the login data and PropsData to keep the two counts equal.
        auto& account = AccountManager::Instance();
        if (account.LoginData) account.LoginData->body.gameData.resurrection -= 1;
        PlayerData::PropsData.changeResurrectionCoin(-1);
    });
    SetInteractable(resurrectionBtn.get(), false);
    RefreshView();
    Revive();
}

// Shared by both ways of reviving; the callers stop the countdown and set isOpen first, so hiding
// the panel here cannot be followed by a defeat.
void ChangeUI::Revive() {
    sceneObject().setActive(false);
    if (auto* hero = IBattleHeroManager::Instance()) hero->ReviveHero();
    if (auto* ui = UIManager::Instance()) ui->ControlJoystickShow(true);
}

}  // namespace game
