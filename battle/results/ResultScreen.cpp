/*
 * Supplies the building blocks of a result screen: tweened reveals, a grid for the rewards, the
 * exits from the battle and readers for its figures. The tweens started here run unscaled, so they
 * advance while game time stands still. Kills and time come from the live battle interface; gold,
 * experience and items come from PickUpData, which PickUpData::GetReward must have filled
 * beforehand. Both exits touch the battle only in a callback, once their animation has run.
 */
#include "battle/results/ResultScreen.h"

#include <cstdio>

#include "account/AccountManager.h"
#include "battle/services/IBattleUI.h"
#include "battle/services/IGameManager.h"
#include "battle/services/PickUpData.h"
#include "core/audio/SoundManager.h"
#include "core/state/PlayerData.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyScene.h"

namespace game {
namespace {

constexpr int kSecondsPerMinute = 60;

std::string Clock(int seconds) {
    char text[16];
    // 605 seconds splits into 10 and 5, giving "10:05"; minutes are not carried into hours, so
    // 6000 gives "100:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
    return text;
}

}  // namespace

void ResultScreen::Pop(engine::Transform& object, float seconds, float to) {
    // Zeroed before activation so the object is not seen at its old scale before the tween starts.
    object.setLocalScale({0, 0, 0});
    object.sceneObject().setActive(true);
    engine::tween::scale(object, to, seconds).setEase(engine::Ease::OutBack).setUnscaled();
}

void ResultScreen::FadeIn(engine::Image& image) {
    engine::Color color = image.color();
    // Only alpha is touched, so the image keeps its tint.
    color.a = 0;
    image.setColor(color);
    image.sceneObject().setActive(true);
    engine::tween::fade(image, 1.0f, kFadeSeconds).setEase(engine::Ease::OutQuart).setUnscaled();
}

void ResultScreen::RunCounters(engine::Text* score, engine::Text* gold, int kills, int goldWon) {
    if (score) {
        // Tested on each step, since the text may be destroyed while the tween runs and a raw
        // pointer would then dangle.
        const engine::Ref<engine::Text> ref(score);
        // Getter and setter share this value on the heap because it has to outlive the function;
        // the cast in the setter drops the fraction, so 12.7 shows as 12.
        auto value = std::make_shared<float>(static_cast<float>(kills));
        engine::tween::to([value] { return *value; },
                          [value, ref](float v) {
                              *value = v;
                              if (engine::Text* t = ref.get())
                                  t->setText(std::to_string(static_cast<int>(v)));
                          },
                          0.0f, kCountSeconds)
            .setUnscaled()
            .setTarget(*score);
    }
    if (gold) {
        const engine::Ref<engine::Text> ref(gold);
        auto value = std::make_shared<float>(0.0f);
        engine::tween::to([value] { return *value; },
                          [value, ref](float v) {
                              *value = v;
                              if (engine::Text* t = ref.get())
                                  t->setText(std::to_string(static_cast<int>(v)));
                          },
                          static_cast<float>(goldWon), kCountSeconds)
            .setUnscaled()
            .setTarget(*gold);
    }
}

void ResultScreen::PopChild(engine::SceneObject* page, const char* child) {
    if (engine::Transform* t = page ? page->transform().find(child) : nullptr) Pop(*t);
}

void ResultScreen::RevealScore(engine::SceneObject* page, engine::Text* score, engine::Text* gold,
                               int kills) {
    PopChild(page, "ScoreBG");
    Sound(kCountSound);
    RunCounters(score, gold, kills, PickUpData::gold);
}

void ResultScreen::FadeInReward(engine::SceneObject* page) {
    engine::Transform* reward = page ? page->transform().find("Reward") : nullptr;
    if (auto* image = reward ? reward->sceneObject().getComponent<engine::Image>() : nullptr) FadeIn(*image);
}

void ResultScreen::Shrink(engine::Transform& screen, std::function<void()> then) {
    engine::tween::scale(screen, 0.0f, kShrinkSeconds)
        .setEase(engine::Ease::Linear)
        .setUnscaled()
        .onComplete(std::move(then));
}

void ResultScreen::Restart(engine::Transform& screen) {
    Shrink(screen, [] {
        // The manager is looked up when the shrink has finished, not when it starts, so one that
        // is gone by then is skipped.
        if (IGameManager* game = IGameManager::Instance()) game->RestartGame();
    });
}

void ResultScreen::BackToLobby() {
    LoadingInterludePanel::ScaleDown([] {
        // The battle is cleared before the lobby scene is requested; the lobby loads even when
        // there is no game manager.
        if (IGameManager* game = IGameManager::Instance()) game->EndGame();
        engine::SceneManager::loadScene(LobbyScene::kSceneName);
    });
}

engine::RectTransform& ResultScreen::RewardGrid(engine::SceneObject& list, engine::Vec2 cell,
                                                engine::Vec2 spacing, int perRow) {
    // Adds a layout component on each call, so call it once per list.
    auto& grid = list.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = perRow;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    // The cast is unchecked: the list must be an interface object whose transform is a
    // RectTransform.
    return static_cast<engine::RectTransform&>(list.transform());
}

void ResultScreen::Sound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(id);
}

int ResultScreen::Kills() {
    const IBattleUI* ui = IBattleUI::Instance();
    return ui ? ui->DeadNum() : 0;
}

std::string ResultScreen::FinalTime() {
    const IBattleUI* ui = IBattleUI::Instance();
    return Clock(ui ? ui->passTime : 0);
}

std::string ResultScreen::BestTime() {
    const auto& reply = AccountManager::Instance().LevelClearingData;
    if (!reply || reply->body.levelData.empty()) return Clock(0);
    // A time that yields no formatted text also falls back to "00:00".
    return AccountManager::ToTimeFormat(static_cast<float>(reply->body.levelData.front().survivalTime), false)
        .value_or(Clock(0));
}

bool ResultScreen::DefeatGuideOpen() {
    const auto it = PlayerData::NoviceGuide.find(kDefeatGuide);
    // A guide without an entry counts as not open; find, unlike operator[], does not insert one.
    return it != PlayerData::NoviceGuide.end() && it->second == 0;
}

Reward ResultScreen::PickedUp() {
    Reward reward;
    reward.gold = PickUpData::gold;
    reward.exp = PickUpData::exp;
    // A copy, so the caller's list stays intact when GetReward next clears the shared one.
    reward.backpack = PickUpData::backpacks;
    return reward;
}

}  // namespace game
