#pragma once
// The lobby's main view: the chapter carousel, the start button and the
// feature buttons (patrol, sign-in, growth fund, tasks, settings, mail, the
// gold challenge), with their unlock looks and red dots.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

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
};

}  // namespace game
