/*
 * Runs the fight clock and turns the state of the fight into one block of text, rebuilt on every
 * update. awake installs the object as the battle interface, so the calls the fight makes through
 * IBattleUI land here and set the counters and flags that Readout prints. Winning or losing stops
 * the scaled clock, and Leave starts it again on the way to the lobby.
 */
#include "app/scenes/BattleReadout.h"

#include <cstdio>

#include "battle/services/IGameManager.h"
#include "battle/services/ILevelManager.h"
#include "battle/sim/BattleWorld.h"
#include "battle/world/GameManager.h"
#include "battle/world/LevelManager.h"
#include "core/state/GlabolData.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

constexpr int kSecondsPerMinute = 60;
// Only the readout's text uses this number; it does not decide when the fight is won.
constexpr int kBossesToWin = 3;

// Minutes and seconds with two digits each: 125 gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05".
// Minutes do not roll over into hours.
std::string Clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
    return text;
}

}  // namespace

void BattleReadout::awake() {
    game::IBattleUI::SetInstance(this);
    if (engine::Button* leave = btnLeave.get()) leave->onClick().addListener([this] { Leave(); });
}

void BattleReadout::update() {
    if (engine::Text* text = textReadout.get()) text->setText(Readout());
}

void BattleReadout::LaunchUILogic() {
    passTime = 0;
    startClock();
    if (game::ILevelManager* level = game::ILevelManager::Instance()) level->LaunchClock();
}

// Continues from the current passTime, which only LaunchUILogic sets back to zero. The first tick
// comes at once, so a clock stopped at 90 by a boss goes to 91 as soon as the boss dies.
void BattleReadout::startClock() {
    invokeRepeating(kClockTimer, 0, 1, [this] {
        passTime += 1;
        if (passTime >= game::IGameManager::GameTotalTime) cancelInvoke();
    });
}

void BattleReadout::BossAppearUI(int bossID, float strength) {
    boss_ = bossID;
    BossStrength = strength;
    cancelInvoke(kClockTimer);
}

void BattleReadout::OnBossDead() {
    boss_ = 0;
    startClock();
}

// There is no animation to wait for, so the callback runs at once and the caller can go on. The
// check matters because calling an empty std::function throws.
void BattleReadout::ManaDownToZero(std::function<void()> onDownFinish) {
    if (onDownFinish) onDownFinish();
}

void BattleReadout::CallGameOverWindow() {
    engine::Time::setTimeScale(0);
    outcome_ = Outcome::Lost;
}

void BattleReadout::CallGameWinWindow() {
    engine::Time::setTimeScale(0);
    outcome_ = Outcome::Won;
}

void BattleReadout::Leave() {
    if (game::IGameManager* game = game::IGameManager::Instance()) game->EndGame();
    // The lobby runs on the scaled clock.
    engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene(kLobbyScene);
}

std::string BattleReadout::Readout() const {
    using game::GlabolData;
    const game::LevelManager* level = game::LevelManager::Current();
    const std::string map =
        GlabolData::CurMapKind == GlabolData::kGoldChallengeMap ? "Gold challenge " : "Chapter ";
    std::string text = map + std::to_string(GlabolData::CurMapID) + "\n";
    const game::GameManager* gm = game::GameManager::Current();
    // Until the fight has started only the map line is shown, as the round and clock values have
    // no meaning yet.
    if (!gm || !gm->FightStarted()) return text;
    if (level) {
        // curIndex counts from 0, so index 0 of 15 rounds reads "Round 1 / 15".
        text += "Round " + std::to_string(level->curIndex + 1) + " / " +
                std::to_string(level->Rounds().size()) + "   Monster level " + std::to_string(level->curLv) +
                "\n";
    }
    text += "Clock " + Clock(passTime) + "   Kills " + std::to_string(kills_) + "\n";
    text += "Bosses " + std::to_string(level ? level->BossIndex : 0) + " / " + std::to_string(kBossesToWin) +
            "   Entities " + std::to_string(game::BattleWorld::Default().world().entityCount()) + "\n";
    if (boss_) text += "Boss " + std::to_string(boss_) + " is here\n";
    if (warning_) text += "A big wave is coming!\n";
    if (outcome_ == Outcome::Won) text += "Victory!\n";
    if (outcome_ == Outcome::Lost) text += "Defeat\n";
    return text;
}

}  // namespace app
