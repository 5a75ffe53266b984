#pragma once
// The revive offer: the first time the hero falls in a fight, a 10-second
// countdown (real time, the fight paused) offers a revive by a rewarded video
// or by one resurrection coin; closing or running out leads to the defeat.
// One offer per fight: the HUD's `chance` says whether it is still open.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ChangeUI : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ChancePanel";
    static constexpr const char* kRootName = "chancePanelGO";
    static void RegisterPrefab();

    static constexpr int kCountdownSeconds = 10;
    static constexpr int kCoinRevives = 3;
    static constexpr int kVideoRevives = 1;
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};

    int resChance = kCoinRevives;  // coin revives still allowed in this fight
    int resAds = kVideoRevives;    // video revives still allowed in this fight
    float count = kCountdownSeconds;
    bool isOpen = false;  // answered: the countdown's end declines no more
    engine::Tween tween;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> adsBtn;
    engine::Ref<engine::Button> resurrectionBtn;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> resurrectionText;  // coins owned
    engine::Ref<engine::Text> resChanceText;     // coin revives left

    int ResChance() const { return resChance; }
    int ResAds() const { return resAds; }
    // The offer was shown already in this fight.
    bool HasChance() const;
    // A rewarded video was asked for and has not finished.
    bool VideoPending() const { return videoPending_; }

    void Init();
    void RefreshView();
    void gameover();
    void OnClickBtnAds();
    void OnClickBtnRes();

protected:
    void onDestroy() override;

private:
    void StartCountdown();
    void OnVideoWatched();
    void Revive();
    void ShowCoinTexts();

    int shownCount_ = kCountdownSeconds;
    bool videoPending_ = false;
};

}  // namespace game
