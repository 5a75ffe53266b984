#pragma once
// One cumulative sign-in box: locked (its rewards can be previewed),
// claimable once the count reaches its day, then claimed.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class DailyRewardPanel;

class DailyBoxItem : public engine::Behaviour {
public:
    static constexpr const char* kClickName = "btn_click";
    static constexpr const char* kDayName = "text_day";
    static constexpr const char* kTipGetName = "trans_tipGet";
    static constexpr int kLocked = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;
    // The preview opens this far above the box.
    static constexpr float kPreviewOffsetY = 50;

    engine::Ref<engine::Button> btn_click;
    engine::Ref<engine::Text> text_day;
    engine::Ref<engine::RectTransform> trans_tipGet;
    int day = 0;
    int status = kLocked;
    bool IsCanGet = false;

    void Init(int day, int status);
    void refreshShown();

protected:
    void start() override;

private:
    void OnPress();
    void Preview() const;
    void Claim();

    RequestGuard guard_;
};

}  // namespace game
