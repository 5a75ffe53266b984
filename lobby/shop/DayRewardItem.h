#pragma once
// One day of the sign-in row: the day's reward icons, a claim button while
// it is the next day to sign in, and the claimed marks of the days done.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class DailyRewardPanel;

class DayRewardItem : public engine::Behaviour {
public:
    static constexpr const char* kClickName = "btn_click";
    static constexpr const char* kRewardRootName = "trans_rewardRoot";
    static constexpr const char* kTipGetName = "trans_tipGet";
    static constexpr const char* kGetMaskName = "trans_GetMask";
    // Reward icons are shown this much larger than in other lists.
    static constexpr float kIconScale = 1.2f;

    engine::Ref<engine::Button> btn_click;
    engine::Ref<engine::RectTransform> trans_rewardRoot;
    engine::Ref<engine::RectTransform> trans_tipGet;
    engine::Ref<engine::RectTransform> trans_GetMask;
    engine::Ref<DailyRewardPanel> panel;
    int DayIndex = 0;
    bool IsCanGet = false;
    bool IsFirst = true;

    // Builds the icons and the state on the first call only.
    void Init();
    void refreshShown();

private:
    void BuildIcons();
    void Claim();

    RequestGuard guard_;
};

}  // namespace game
