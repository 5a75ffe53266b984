#include "lobby/shop/GrowthFundView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void GrowthFundView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<GrowthFundView>(kPrefabPath, kRootName, "ui_growth_fund");
}

void GrowthFundView::RefreshReward(bool) {}

bool GrowthFundView::CanGetRewards() const {
    return false;
}

}  // namespace game
