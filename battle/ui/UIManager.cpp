// The HUD: clock, kills, experience and skill energy, the camera that
// follows the hero, the timed pickups, the joystick and the panels the HUD
// opens (level-up choice, treasure wheel, pause).

#include "battle/ui/UIManager.h"

#include <algorithm>
#include <cstdio>

#include "battle/services/IBattleHeroManager.h"
#include "battle/services/IGameManager.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/ISpawner.h"
#include "battle/ui/BattleTutorialTips.h"
#include "battle/ui/CardItem.h"
#include "battle/ui/LvupController.h"
#include "core/audio/SoundManager.h"
#include "core/common/GameDebug.h"
#include "core/state/GlabolData.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {
namespace {

constexpr const char* kClockTimer = "countDownOneSec";
constexpr int kPaddedMinutesBelow = 600;
constexpr int kCorridorMap = 2;
constexpr int kArenaMap = 3;
// These limits hold for the camera's centre, as distances either side of 0, not for the edges of
// the view.
constexpr float kCorridorHalfWidth = 1.75f;
constexpr float kArenaHalfWidth = 4.5f;
constexpr float kArenaHalfHeight = 2.35f;

void PlaySound(int id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(id);
}

}  // namespace

void UIManager::awake() {
    instance_ = this;
    SetInstance(this);
    if (auto* text = deadText.get()) text->setText("0");
}

// The energy drain takes kManaDownSeconds, so it can still be running, with its callback pending,
// when the HUD goes.
void UIManager::onDestroy() {
    manaTween_.kill();
}

void UIManager::start() {
    if (auto* lvup = Lvup()) lvup->InitList();
    if (auto* guide = GameGuidePanel.get()) BattleTutorialTips::OpenFirstTip(*guide);
}

LvupController* UIManager::Lvup() const {
    auto* panel = lvupGO.get();
    return panel ? panel->getComponent<LvupController>() : nullptr;
}

// The result is a reference, so a HUD without a level-up panel hands out one shared list. It is
// emptied on each call, so nothing an earlier caller added shows up again.
std::vector<LvupItem>& UIManager::CanUseList() {
    if (auto* lvup = Lvup()) return lvup->CanUseList;
    static std::vector<LvupItem> none;
    none.clear();
    return none;
}

void UIManager::ApplyCard(const std::string& itemID, int stars) {
    CardItem card;
    card.Init(itemID, stars, false);
    card.Lvup();
}

// Clock -----------------------------------------------------------------

std::string UIManager::ClockText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    char text[16];
    // For example, 65 gives 01:05 and 725 gives 12:05.
    std::snprintf(text, sizeof text, seconds < kPaddedMinutesBelow ? "%02d:%02d" : "%d:%02d", minutes, rest);
    return text;
}

// The text on screen comes first, so a result matches what the player last saw; passTime is
// formatted only when there is no text widget.
std::string UIManager::FinalTime() const {
    const auto* text = timeText.get();
    return text ? text->text() : ClockText(passTime);
}

void UIManager::LaunchUILogic() {
    passTime = 0;
    BeginCountDown();
}

void UIManager::BeginCountDown() {
    StartClockTick();
    if (auto* level = ILevelManager::Instance()) level->LaunchClock();
}

void UIManager::StartClockTick() {
    // With a delay of 0 the first tick comes at once, so after LaunchUILogic sets passTime to 0
    // the clock goes straight to 00:01.
    invokeRepeating(kClockTimer, 0, 1, [this] { countDownOneSec(); });
}

void UIManager::StopClockTick() {
    cancelInvoke(kClockTimer);
}

void UIManager::countDownOneSec() {
    passTime += 1;
    if (auto* text = timeText.get()) text->setText(ClockText(passTime));
    // The clock stands still at the end; the fight itself goes on. Only the
    // clock's timer stops, so a boss step waiting on this object still runs.
    if (passTime >= IGameManager::GameTotalTime) cancelInvoke(kClockTimer);
}

// Kills, experience, energy ------------------------------------------

int UIManager::DeadNum() const {
    return deadNum_;
}

// num is the new total, not an increment: it replaces the stored count.
void UIManager::EnemyDead(int num) {
    deadNum_ = num;
    if (auto* text = deadText.get()) text->setText(std::to_string(num));
}

void UIManager::AddExp(int curExp, int lvupExp, int curLv, int /*lastLvNeedExp*/, bool lvup) {
    PlaySound(kExpSound);
    // The cast keeps the fraction, so 30 of 120 fills 0.25 where integer division would give 0. A
    // need of 0 leaves the bar empty instead of dividing by it.
    if (auto* bar = expBar.get()) bar->setFillAmount(lvupExp > 0 ? static_cast<float>(curExp) / lvupExp : 0);
    if (auto* text = lvText.get()) text->setText(std::to_string(curLv));
    if (!lvup) return;
    if (reported_) {
        // Gems still land while the result screen stands; its pause must hold.
        engine::Log::info("level-up after the end of the fight: no card choice");
        return;
    }
    engine::Time::setTimeScale(0);
    if (auto* hero = IBattleHeroManager::Instance(); hero && hero->heroBase) hero->heroBase->LvUp();
    // Several level-ups in one frame each get their own choice, one after the other.
    if (lvupOpen_) {
        // The hero's own level has already risen above; only the card choice waits. Three
        // level-ups in one frame open one choice and leave 2 queued, and LvupChoiceClosed takes
        // them off one by one.
        ++queuedLvups_;
        return;
    }
    OpenLvupChoice();
}

void UIManager::OpenLvupChoice() {
    lvupOpen_ = true;
    LvupController* lvup = Lvup();
    if (!lvup || lvup->CanUseList.empty()) {
        // Every item is at its top level: nothing to offer, the fight goes on.
        engine::Log::info("level-up: no card left to offer");
        // With an empty pool this and LvupChoiceClosed call each other until the queue is used up,
        // and the last call resumes the fight. Returning without it would leave the time scale at
        // 0.
        LvupChoiceClosed();
        return;
    }
    lvupGO->setActive(true);
}

void UIManager::LvupChoiceClosed() {
    // Cleared before ResumeFight, which returns early while it is set and would leave the fight
    // paused.
    lvupOpen_ = false;
    if (queuedLvups_ > 0) {
        --queuedLvups_;
        OpenLvupChoice();
        return;
    }
    ResumeFight();
}

void UIManager::ResumeFight() {
    // The wheel has to be inactive before its closing calls this; while it still shows, the call
    // changes nothing.
    if (lvupOpen_ || (rewardPanel && rewardPanel->activeInHierarchy())) return;
    engine::Time::setTimeScale(GlabolData::GameTimeScale);
    ControlJoystickShow(true);
}

void UIManager::RefreshMana(float curMana) {
    const auto* hero = IBattleHeroManager::Instance();
    const int cost = hero && hero->heroBase ? hero->heroBase->skillCost : 0;
    // The bar shows energy as a share of the skill's cost, so 40 of 80 fills half. Without a hero
    // or a cost it stays empty.
    if (auto* bar = manaBar.get()) bar->setFillAmount(cost > 0 ? curMana / static_cast<float>(cost) : 0);
}

void UIManager::ManaDownToZero(std::function<void()> onDownFinish) {
    auto* bar = manaBar.get();
    if (!bar) {
        // With no bar to drain, the follow-up runs at once so that the caller's next step is not
        // lost.
        if (onDownFinish) onDownFinish();
        return;
    }
    // An older drain would go on writing the same fill amount beside the new one.
    manaTween_.kill();
    manaTween_ = engine::tween::fill(*bar, 0.0f, kManaDownSeconds)
                     .setEase(engine::Ease::Linear)
                     .setTarget(*bar)
                     .onComplete([done = std::move(onDownFinish)] {
                         if (done) done();
                     });
}

// Banner, joystick, panels --------------------------------------------

void UIManager::ControlWaring(bool flag) {
    engine::Log::info(std::string("ControlWaring:") + (flag ? "True" : "False"));
    if (auto* banner = warningGO.get()) banner->setActive(flag);
}

void UIManager::ControlJoystickShow(bool show) {
    const float scale = show ? kJoystickShownScale : 0;
    // Hidden by a scale of 0 rather than by deactivating it, so the stick's object stays active.
    if (auto* root = joystickScriptTrans.get()) root->setLocalScale({scale, scale, show ? 1.0f : 0.0f});
}

void UIManager::ControlTopUI(bool show) {
    if (auto* top = topUI.get()) top->setActive(show);
    // The boss name takes the place of the top group: one shows exactly when the other is hidden.
    if (auto* name = nameText.get()) name->sceneObject().setActive(!show);
}

void UIManager::OpenTreasure(int n) {
    ControlJoystickShow(false);
    IRewardPanel* wheel = rewardPanel ? rewardPanel->getComponent<IRewardPanel>() : nullptr;
    if (!wheel) {
        GameDebug::LogError("OpenTreasure: the battle has no treasure wheel");
        // Undoes the hiding above, since no wheel will open whose closing could bring the stick
        // back.
        ControlJoystickShow(true);
        return;
    }
    wheel->OpenRewardPanel(n);
}

void UIManager::CallPauseWindow() {
    engine::SceneObject* panel = pausePanelGO.get();
    if (!panel) {
        // Without its panel nothing could resume the fight.
        GameDebug::LogError("CallPauseWindow: the battle has no pause panel");
        return;
    }
    PlaySound(kPressSound);
    engine::Time::setTimeScale(0);
    // Shrunk before it is activated, so the panel never flashes at its old size. The growth has to
    // be unscaled because the time scale is already 0.
    panel->transform().setLocalScale({});
    panel->setActive(true);
    engine::tween::scale(panel->transform(), 1.0f, kPausePopSeconds)
        .setUnscaled()
        .setTarget(panel->transform());
}

// Pickups and camera ----------------------------------------------------

void UIManager::update() {
    DropTimedPickup();
    KeepBossPoints();
}

void UIManager::DropTimedPickup() {
    // bonusTime starts at -1, so a clock of 0 already counts: drops are due at 0, 60, 120 and so
    // on. Storing the clock value keeps the many frames within one such second to a single drop.
    if (passTime % kBonusPeriod != 0 || passTime == bonusTime) return;
    auto* spawner = ISpawner::Instance();
    if (!spawner) return;  // kept for when the spawner exists
    bonusTime = passTime;
    spawner->SpawnItem();
}

// The corridor limits x alone and the arena both axes; on other map kinds the camera follows
// freely. A hero at (6, -4) puts the camera at (1.75, -4) in the corridor and at (4.5, -2.35) in
// the arena.
engine::Vec3 UIManager::CameraFor(engine::Vec3 hero, int mapKind) {
    engine::Vec3 camera{hero.x, hero.y, kCameraZ};
    if (mapKind == kCorridorMap) {
        camera.x = std::clamp(camera.x, -kCorridorHalfWidth, kCorridorHalfWidth);
    } else if (mapKind == kArenaMap) {
        camera.x = std::clamp(camera.x, -kArenaHalfWidth, kArenaHalfWidth);
        camera.y = std::clamp(camera.y, -kArenaHalfHeight, kArenaHalfHeight);
    }
    return camera;
}

engine::Vec2 UIManager::WorldToUGUIPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                            engine::Vec3 world) {
    const engine::Vec2 viewport = camera.worldToViewportPoint(world);
    const engine::Vec2 size = canvas.size();
    // Viewport coordinates start at a corner, so half the size is taken off to put 0, 0 at the
    // centre. On a 1000 by 600 canvas, viewport (0.75, 0.5) becomes (250, 0).
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

// Following here, after the frame's update calls, uses the position the hero has reached in this
// frame; in update the camera could trail by a frame.
void UIManager::lateUpdate() {
    FollowHero();
}

void UIManager::FollowHero() {
    const auto* hero = IBattleHeroManager::Instance();
    const engine::Vec3 heroPos = hero ? hero->POS() : engine::Vec3{};
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const auto* level = ILevelManager::Instance();
    // The camera moves before the marker is placed, because the marker's point is worked out
    // through the camera's new position. Without a level the map kind is 1, which has no limits.
    camera->transform().setPosition(CameraFor(heroPos, level ? level->mapKind : 1));
    if (auto* marker = barGO.get()) {
        if (auto* parent = marker->parentRect()) {
            marker->setAnchoredPosition(WorldToUGUIPosition(*parent, *camera, heroPos));
        }
    }
    if (auto* bar = heroHpBar.get(); bar && hero && hero->heroBase) {
        const int maxHp = hero->heroBase->MaxHp();
        bar->setFillAmount(maxHp > 0 ? static_cast<float>(hero->heroBase->CurHp()) / maxHp : 0);
    }
}

}  // namespace game
