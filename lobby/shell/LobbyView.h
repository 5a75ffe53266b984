#pragma once
// The lobby's main view: the chapter carousel, the start button and the
// feature buttons (patrol, sign-in, growth fund, tasks, settings, mail, the
// gold challenge), with their unlock looks and red dots.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class MoveBar;
class ScrollView;

class LobbyView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/LobbyView";
    static constexpr const char* kRootName = "LobbyView";
    // The chapter map is set up this long after the lobby opens.
    static constexpr float kInitMapDelay = 0.1f;

    static void RegisterPrefab();

    engine::Ref<engine::Button> Btn_StartGame;
    engine::Ref<engine::Button> Btn_ChallengeGame;
    engine::Ref<engine::Button> Btn_Patrol;
    engine::Ref<engine::Button> Btn_Daily;
    engine::Ref<engine::Button> Btn_GrowthFund;
    engine::Ref<engine::Button> Btn_Mission;
    engine::Ref<engine::Button> Btn_Setting;
    engine::Ref<engine::Button> Btn_GoRole;
    engine::Ref<engine::Button> Btn_Email;
    engine::Ref<engine::SceneObject> Btn_PatrolRedDot;
    engine::Ref<engine::SceneObject> Btn_DailyRedDot;
    engine::Ref<engine::SceneObject> Btn_MissionRedDot;
    engine::Ref<engine::SceneObject> Btn_EmailRedDot;
    engine::Ref<engine::RectTransform> rolesShownTra;
    engine::Ref<engine::Image> image_xpBar1;
    engine::Ref<engine::Image> image_xpBar2;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::SceneObject> image_tip;
    engine::Ref<engine::RectTransform> trans_unLockTip;
    engine::Ref<engine::Transform> BarTra;
    engine::Ref<::game::MoveBar> MoveBar;
    engine::Ref<ScrollView> scrollView;
    engine::Ref<engine::Image> image_left;
    engine::Ref<engine::Image> image_right;

    // Object names the tutorial and the tests look up.
    static constexpr const char* kLockName = "Lock";
    static constexpr const char* kCarouselName = "scrollView";
    static constexpr const char* kBarName = "MoveBar";
    // The selected chapter's bar slides in from this far away.
    static constexpr float kBarSlideX = 1500;
    static constexpr float kBarSlideSeconds = 0.25f;
    // The feature-locked tip stays this long.
    static constexpr float kUnLockTipSeconds = 2;
    // Patrol income waits once the patrol ran more than this many seconds (16 h).
    static constexpr int kPatrolFullSeconds = 57599;
    // After a fight that opened a chapter: the flights play, then the carousel moves.
    static constexpr float kUnlockMapWait = 1;

    // Runs DelayInitMapLevel 0.1 s later.
    void InitMapLevel();
    // Brings home the last fight's reward and sets the chapter map up.
    void DelayInitMapLevel();
    // The feature-locked tip of a static_system_unlock row.
    void OpenUnLockTip(int orderId);
    void CloseUnLockTip();
    void RefreshChallengeBtn();
    void RefreshDailyBtn();
    void RefreshGrowthFundBtn();
    void RefreshMissionBtn();
    void RefreshPatrolBtn();
    void RefreshBtns();
    void RefreshGrowthFundBtnShown();
    void RefreshGrowthFundLevelXpBar();
    // The carousel's selection handler.
    void OnSelectionChanged(int index);
    // The button handlers.
    void OnClickStartGame();
    void OnClickChallengeGame();
    void OnClickPatrol();
    void OnClickDaily();
    void OnClickGrowthFund();
    void OnClickMission();
    void OnClickSetting();
    void OnClickGoRole();
    void OnClickEmail();

protected:
    void start() override;
    void onEnable() override;

private:
    void ShowRole();
    void RefreshRedDots();
    // The start button's energy cost of the chapter it would start.
    void RefreshCost();
    // Twenty records to the carousel, the highest open chapter selected.
    void BuildCarousel();
    void AfterCarousel();
    void FlyRewardHome(int gold, int exp);
    engine::Routine GoToUnlockMap();
    void CoverAndLoad(int level, int cost);
    // A slide still running when the selection changes again ends at once.
    void FinishSlide();

    RequestGuard startGuard_;
    RequestGuard challengeGuard_;
    RequestGuard missionGuard_;
    RequestGuard mailGuard_;
    RequestGuard energyGuard_;
    bool leaving_ = false;  // the start reply came: the battle is loading
    engine::Tween slideOut_;
    engine::Tween slideIn_;
};

}  // namespace game
