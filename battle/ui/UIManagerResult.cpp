// The end of a fight: the level-clearing report behind the victory and defeat
// screens, and the revive offer that may come first.

#include <algorithm>
#include <sstream>

#include "account/AccountManager.h"
#include "account/services/AnalysisManager.h"
#include "battle/services/ILevelManager.h"
#include "battle/services/PickUpData.h"
#include "battle/ui/ChangeUI.h"
#include "battle/ui/UIManager.h"
#include "core/common/GameDebug.h"
#include "core/state/GlabolData.h"
#include "core/state/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {
namespace {

// Ends a fight once and books its result. CallGameWinWindow and CallGameOverWindow both go through
// ReportResult, which freezes time, shows the screen and sends the figures to AccountManager; the
// rest waits for the callback, where OnReportStored settles progress and reward before it sets up
// the screen. CallChanceWindow comes before a defeat and offers a revive while chance is not 0.
// The flag reported_ keeps a second ending out.
constexpr int kLost = 0;
constexpr int kWon = 1;
// The highest chapter the lobby opens.
constexpr int kLastChapter = 9;
constexpr float kChancePopSeconds = 0.25f;

// For map kind 1, map 3 and a win this gives Level_1_3_Win; a result other than kWon ends in
// _Fail.
std::string LevelStateValue(int result) {
    return "Level_" + std::to_string(GlabolData::CurMapKind) + "_" + std::to_string(GlabolData::CurMapID) +
           (result == kWon ? "_Win" : "_Fail");
}

void SendLevelState(int result) {
    AnalysisManager::Instance().Analysis("LevelState",
                                         AnalysisParams{{"Level_Normal", LevelStateValue(result)}});
}

int BossesKilled() {
    const auto* level = ILevelManager::Instance();
    return level ? level->BossIndex : 0;
}

void InitScreen(const engine::Ref<engine::SceneObject>& screen) {
    auto* object = screen.get();
    if (auto* result = object ? object->getComponent<IResultScreen>() : nullptr) result->Init();
}

// A won chapter that was the highest open opens the next, up to the last.
void UnlockNextChapter() {
    // Winning 5 with 5 open opens 6 and sets the flag; winning 3 then changes nothing. Winning 9
    // with 9 open raises the count to 10 without the flag, and the min below brings it back to 9.
    if (PlayerData::NowSelectLevel == PlayerData::LockLevelCount) {
        PlayerData::LockLevelCount = PlayerData::NowSelectLevel + 1;
        if (PlayerData::NowSelectLevel < kLastChapter) PlayerData::IsUnlockNewMap = true;
    }
    PlayerData::LockLevelCount = std::min(PlayerData::LockLevelCount, kLastChapter);
}

}  // namespace

void UIManager::CallChanceWindow() {
    engine::Time::setTimeScale(0);
    engine::SceneObject* panel = chancePanelGO.get();
    if (chance == 0 || !panel) {
        CallGameOverWindow();
        return;
    }
    // Spent at once: a second death while the panel grows goes to the defeat.
    chance = 0;
    // Scaled to nothing before it is made active, so the panel is not seen at full size before it
    // grows.
    panel->transform().setLocalScale({});
    panel->setActive(true);
    const engine::Ref<engine::SceneObject> offer(panel);
    // Time scale is 0 by now, so a tween on game time would not advance; setUnscaled lets this one
    // run. ChangeUI is set up once the panel is fully grown.
    engine::tween::scale(panel->transform(), 1.0f, kChancePopSeconds)
        .setUnscaled()
        .setTarget(panel->transform())
        .onComplete([this, offer] {
            if (auto* change = offer ? offer->getComponent<ChangeUI>() : nullptr) change->Init();
            ControlJoystickShow(false);
        });
}

void UIManager::CallGameOverWindow() {
    ReportResult(kLost);
}

void UIManager::CallGameWinWindow() {
    ReportResult(kWon);
}

void UIManager::ReportResult(int result) {
    // The first ending holds: a death in the frame of a quit must not report twice.
    if (reported_) {
        engine::Log::warning("battle result already reported; the second ending is ignored");
        return;
    }
    reported_ = true;
    outcome_ = result == kWon ? Outcome::Won : Outcome::Lost;
    engine::Time::setTimeScale(0);
    // Shown at once but set up later: Init waits for OnReportStored.
    if (auto* screen = (result == kWon ? gamewinGO : gameoverGO).get()) screen->setActive(true);
    const int gameType = GlabolData::CurMapKind;
    const int level = PlayerData::NowSelectLevel;
    const int kills = DeadNum();
    const int bosses = BossesKilled();
    std::ostringstream line;
    line << (result == kWon ? "胜利界面传入参数: 关卡类型 : " : "失败界面传入参数: 关卡类型 : ") << gameType
         << " ; 当前关卡Id : " << level << " ; 关卡结果 : " << result << " ; 游戏时间 : " << passTime
         << " ; 杀怪数 : " << kills << " ; 击杀Boss数 : " << bosses;
    GameDebug::LogShowy(line.str());
    // The reply may come after the HUD is gone, so the callback holds a Ref and checks it.
    const engine::Ref<UIManager> self(this);
    AccountManager::Instance().LevelClearing(gameType, level, result, passTime, kills, bosses,
                                             [self, result] {
                                                 if (auto* ui = self.get()) ui->OnReportStored(result);
                                             });
    // A defeat goes to analytics now, a win after the report is stored.
    if (result == kLost) SendLevelState(kLost);
}

void UIManager::OnReportStored(int result) {
    if (result == kWon) UnlockNextChapter();
    PickUpData::GetReward();
    InitScreen(result == kWon ? gamewinGO : gameoverGO);
    ControlJoystickShow(false);
    if (result == kWon) SendLevelState(kWon);
}

}  // namespace game
