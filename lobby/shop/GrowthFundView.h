#pragma once
// The growth fund: a free track and two paid tiers of rewards along the
// account levels of the fund table, with a line and backgrounds showing how
// far the player's level reaches. The server keeps every state.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/shell/RequestGuard.h"

namespace game {

class GrowthFundItem;

class GrowthFundView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/GrowthFundView";
    static constexpr const char* kRootName = "GrowthFundView";
    static constexpr const char* kBuy1Name = "btn_buy1";
    static constexpr const char* kBuy2Name = "btn_buy2";
    static constexpr const char* kExitName = "btn_exit";
    static constexpr const char* kLineName = "rectTra_line";
    // Each level row is this tall; the backgrounds and the line move by it.
    static constexpr int kRowStep = 250;
    static constexpr const char* kLockSprite = "Sprite/check";

    static void RegisterPrefab();

    engine::Ref<engine::Button> btn_buy1;
    engine::Ref<engine::Button> btn_buy2;
    engine::Ref<engine::Button> btn_exit;
    std::vector<engine::Ref<engine::Image>> imgBgs;
    std::vector<engine::Ref<engine::Image>> imgLevels;
    engine::Ref<engine::RectTransform> rectTra_line;
    std::vector<engine::Ref<GrowthFundItem>> freeRewards;
    std::vector<engine::Ref<GrowthFundItem>> pay1Rewards;
    std::vector<engine::Ref<GrowthFundItem>> pay2Rewards;
    const char* lock_Sprite = kLockSprite;
    float curBgY = 265;
    float curLineY = 1300;
    bool isFrist = true;

    // Redraws the rewards from the server lists; isLevelUp after an account
    // level-up, when unclaimed rewards follow the level instead.
    void RefreshReward(bool isLevelUp);
    // A reward can be claimed.
    bool CanGetRewards() const;
    // Back to the battle view, with the tab bar.
    void CloseView();
    void btnBuy1Event();
    void btnBuy2Event();

protected:
    void start() override;
    void onEnable() override;

private:
    // The backgrounds, the line and the markers for the level reached.
    void ShowLevelReached();
    void Unlock(const char* tier);

    RequestGuard guard_;
};

}  // namespace game
