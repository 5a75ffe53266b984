#pragma once
// The battle scene's interface singleton: the HUD over the fight (kills,
// experience and level, skill energy, the clock, the big-wave banner), the
// camera that follows the hero, the pickup that falls every whole minute, the
// joystick's visibility, and the one entry through which the battle world and
// the simulation reach the fight's panels.
//
// Its operations are split by concern: UIManager.cpp (HUD, clock, camera,
// level-ups, the panels the HUD opens), UIManagerBoss.cpp (the boss sequence
// and bar), UIManagerResult.cpp (the level-clearing report behind the victory
// and defeat screens, and the revive offer that may lead to it).
// UIManagerPrefab.cpp builds the HUD as the prefab kHudPrefabPath.

#include <functional>
#include <string>
#include <vector>

#include "battle/services/IBattleUI.h"
#include "battle/services/IBossFactory.h"
#include "battle/ui/BattlePanels.h"
#include "battle/ui/GameGuidePanel.h"
#include "battle/ui/TapToGuidePanel.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/Reward.h"

namespace engine {
class Camera;
}

namespace game {

class LvupController;

class UIManager : public engine::Behaviour, public IBattleUI {
public:
    // The HUD's template; the Game scene instantiates it once its world
    // singletons (hero manager, director, spawner) exist.
    static constexpr const char* kHudPrefabPath = "UI/BattleHud";
    static void RegisterPrefab();

    // The battle scene's interface; null outside a battle.
    static UIManager* Instance() { return instance_.get(); }

    // Joystick root scale while shown; hidden is 0.
    static constexpr float kJoystickShownScale = 3;
    // Seconds of game time the skill-energy bar takes to run dry.
    static constexpr float kManaDownSeconds = 10;
    // Seconds of real time the pause panel takes to grow in.
    static constexpr float kPausePopSeconds = 0.25f;
    static constexpr float kCameraZ = -20;
    // Seconds between timed pickups.
    static constexpr int kBonusPeriod = 60;
    static constexpr int kExpSound = 11;
    static constexpr int kPressSound = 32;
    static constexpr const char* kControlGuide = "guide_control";

    // Scene references -------------------------------------------------
    engine::Ref<engine::Text> deadText;
    engine::Ref<engine::Image> expBar;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Image> manaBar;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> nameText;  // boss name
    engine::Ref<engine::SceneObject> warningGO;
    engine::Ref<engine::SceneObject> lvupGO;  // carries LvupController
    engine::Ref<engine::SceneObject> pausePanelGO;
    engine::Ref<engine::SceneObject> gameoverGO;  // carries an IResultScreen
    engine::Ref<engine::SceneObject> gamewinGO;
    engine::Ref<engine::SceneObject> rewardPanel;  // carries an IRewardPanel
    engine::Ref<engine::Transform> joystickScriptTrans;
    engine::Ref<engine::Joystick> joystick;    // the stick under joystickScriptTrans, for the hero's mover
    engine::Ref<engine::RectTransform> barGO;  // kept over the hero
    engine::Ref<engine::Image> heroHpBar;      // what barGO shows: the hero's health
    engine::Ref<engine::SceneObject> bossHpGO;
    engine::Ref<engine::Image> hpImage;
    engine::Ref<engine::Image> hpPreviewImage;
    engine::Ref<engine::Button> pauseBtn;
    // Parent of the kills, experience, energy, level and clock, hidden for a boss.
    engine::Ref<engine::SceneObject> topUI;
    engine::Ref<engine::SceneObject> bossComingGO;   // warning effect
    engine::Ref<engine::SceneObject> bossComingGO2;  // warning banner
    engine::Ref<engine::SceneObject> bossAppearFx;   // where the boss comes in (world position)
    // The first fight's tips, over the HUD.
    engine::Ref<::game::GameGuidePanel> GameGuidePanel;
    engine::Ref<::game::TapToGuidePanel> TapToGuidePanel;

    // State ---------------------------------------------------------------
    int bonusTime = -1;  // clock value of the last timed pickup
    int curBossID = 0;
    engine::Vec3 bossPos;
    engine::Ref<engine::SceneObject> bossGO;
    engine::Ref<engine::Transform> bossTrans;
    int recFollowTimes = 0;  // hits since the preview bar last caught up
    bool isFollowing = false;  // the preview bar is in its no-delay catch-up
    engine::Tween followTc;
    engine::Ref<engine::SceneObject> bonus1;
    engine::Ref<engine::SceneObject> bonus2;

    // Boss sequence, game time, from BossAppearUI.
    static constexpr float kBossWarningSeconds = 3;
    static constexpr float kBossBannerSeconds = 2;
    static constexpr float kBossHudToAppear = 0.5f;
    static constexpr float kBossAppearDelay = 1.5f;
    static constexpr float kBossBarFillSeconds = 2;
    // The preview bar: its wait after a hit, its speed, and the hits after which it drains at once.
    static constexpr float kPreviewDelay = 0.5f;
    static constexpr float kPreviewSpeed = 0.25f;
    static constexpr int kPreviewCatchUpHits = 10;

    int PassTime() const { return passTime; }
    // The clock text as shown.
    std::string FinalTime() const;
    // Level-ups waiting for their card choice behind the one on screen.
    int QueuedLevelUps() const { return queuedLvups_; }
    // Whether the level-up card choice is open (or closing).
    bool LevelUpOpen() const { return lvupOpen_; }
    enum class Outcome { Fighting, Lost, Won };
    // How the fight ended: the first result screen called holds.
    Outcome FightOutcome() const { return outcome_; }

    // World position to a point of a canvas rectangle (its centre is 0, 0).
    static engine::Vec2 WorldToUGUIPosition(const engine::RectTransform& canvas, const engine::Camera& camera,
                                            engine::Vec3 world);
    // Minutes ":" seconds, minutes padded below 600 s, seconds below 10.
    static std::string ClockText(int seconds);
    // The camera position for a hero position on a map kind.
    static engine::Vec3 CameraFor(engine::Vec3 hero, int mapKind);

    // IBattleUI -------------------------------------------------------
    int DeadNum() const override;
    int ReviveChance() const override { return chance; }
    void LaunchUILogic() override;
    void BossAppearUI(int bossID, float strength) override;
    void BossHpChange(int curHp, int maxHp, int bossID) override;
    void BossHpChange2(int curHp, int maxHp, const engine::Ref<engine::Transform>& bossTrans) override;
    void BossDead() override;
    void Boss4Dead(const engine::Ref<engine::Transform>& bossTrans) override;
    void OnBossDead() override;
    void ClearBoss() override;
    void ControlWaring(bool flag) override;
    void EnemyDead(int num) override;
    void OpenTreasure(int n) override;
    void InsBonusItems(float x, float y, float z) override;
    void RefreshMana(float curMana) override;
    void ManaDownToZero(std::function<void()> onDownFinish) override;
    void AddExp(int curExp, int lvupExp, int curLv, int lastLvNeedExp, bool lvup) override;
    void CallChanceWindow() override;
    void CallGameOverWindow() override;
    void CallGameWinWindow() override;
    std::vector<LvupItem>& CanUseList() override;
    void ApplyCard(const std::string& itemID, int stars) override;

    // Result screens: the reward widgets of a reward under `parent`, from the
    // reward-icon and equipment-card templates (prefab paths). Defined with the
    // victory and defeat screens, in UIManagerResult.cpp.
    void ShowRewardItem(const Reward& reward, const std::string& rewardItemPrefab,
                        const std::string& equipItemPrefab, engine::Transform& parent);

    // HUD ----------------------------------------------------------------
    void BeginCountDown();
    void ControlJoystickShow(bool show);
    void CallPauseWindow();
    // Shows or hides the HUD's top groups (the boss sequence hides them).
    void ControlTopUI(bool show);
    // The level-up panel ran its closing steps: the next queued choice, or
    // the fight resumes.
    void LvupChoiceClosed();
    // The fight goes on at its time scale with the stick shown, unless a card
    // choice or the treasure wheel is still open (a chest and a level-up in
    // one frame open both): the last of them to close resumes it.
    void ResumeFight();
    // The arena of a boss round for the hero's position on a map kind: its
    // corners and its fences (world positions, z of the battle plane).
    struct BossArena {
        engine::Vec2 limit1;
        engine::Vec2 limit2;
        std::vector<engine::Vec3> fences;
    };
    static BossArena ArenaFor(engine::Vec3 hero, int mapKind);

    // The revive offer's one chance: 1 until it opens.
    int chance = 1;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void countDownOneSec();
    // The clock's one-second tick alone (first at once), without the director's clock.
    void StartClockTick();
    void StopClockTick();
    // Boss sequence steps (UIManagerBoss.cpp).
    void BossWarningEnd();
    void ShowBossHud();
    void BossAppear();
    void BuildBossArena();
    void FollowPreview();
    void KeepBossPoints();
    IBossBehaviour* BossBehaviour(engine::Transform* trans) const;
    void DropTimedPickup();
    void FollowHero();
    void OpenLvupChoice();
    LvupController* Lvup() const;
    // The level-clearing report of either result (UIManagerResult.cpp).
    void ReportResult(int result);
    void OnReportStored(int result);

    int deadNum_ = 0;
    int queuedLvups_ = 0;
    bool lvupOpen_ = false;
    bool reported_ = false;
    Outcome outcome_ = Outcome::Fighting;
    engine::Tween manaTween_;

    static inline engine::Ref<UIManager> instance_;
};

}  // namespace game
