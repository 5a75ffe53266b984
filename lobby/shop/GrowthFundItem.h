#pragma once
// One reward of one growth-fund track at one account level: claimable once
// the level is reached (on a paid tier only once the tier is unlocked).

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class GrowthFundItem : public engine::Behaviour {
public:
    static constexpr const char* kBgName = "img_bg";
    static constexpr const char* kIconName = "img_icon";
    // The lock keeps its look whatever the state: the masking skips this name.
    static constexpr const char* kLockName = "lock";
    static constexpr const char* kTipGetName = "img_tipGet";
    static constexpr const char* kGetName = "img_Get";
    static constexpr const char* kValueName = "text_value";
    static constexpr const char* kClickName = "btn_click";
    static constexpr int kFree = 1;
    static constexpr int kTier2 = 2;
    static constexpr int kTier3 = 3;
    static constexpr int kNotClaimable = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;

    engine::Ref<engine::Image> img_bg;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Image> img_lock;
    engine::Ref<engine::Image> img_tipGet;
    engine::Ref<engine::Image> img_Get;
    engine::Ref<engine::Text> text_value;
    engine::Ref<engine::Button> btn_click;
    int orderId = 0;
    int payType = kFree;

    int ItemId() const { return itemId_; }
    int Number() const { return number_; }
    int QualityType() const { return qualityType_; }
    int status() const { return status_; }

    void initData(int itemId, int number, int qualityType);
    // With isUpLevel an unclaimed reward takes its state from the account level.
    void RefreshView(int status, bool isUpLevel);
    void btnClickEvent();

protected:
    void start() override;

private:
    bool TierUnlocked() const;
    int RewardId() const;

    RequestGuard guard_;
    int itemId_ = 0;
    int number_ = 0;
    int qualityType_ = 0;
    int status_ = kNotClaimable;
};

}  // namespace game
