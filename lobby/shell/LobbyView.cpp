#include "lobby/shell/LobbyView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the main view is built: an empty view with its title.

namespace game {

void LobbyView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<LobbyView>(kPrefabPath, kRootName, "ui_tab_battle");
}

void LobbyView::InitMapLevel() {
    invoke("DelayInitMapLevel", kInitMapDelay, [this] { DelayInitMapLevel(); });
}

void LobbyView::DelayInitMapLevel() {}
void LobbyView::OpenUnLockTip(int) {}
void LobbyView::CloseUnLockTip() {}
void LobbyView::RefreshChallengeBtn() {}
void LobbyView::RefreshDailyBtn() {}
void LobbyView::RefreshGrowthFundBtn() {}
void LobbyView::RefreshMissionBtn() {}
void LobbyView::RefreshPatrolBtn() {}

void LobbyView::RefreshBtns() {
    RefreshChallengeBtn();
    RefreshDailyBtn();
    RefreshGrowthFundBtn();
    RefreshMissionBtn();
    RefreshPatrolBtn();
}

void LobbyView::RefreshGrowthFundBtnShown() {}
void LobbyView::RefreshGrowthFundLevelXpBar() {}
void LobbyView::OnSelectionChanged(int) {}

}  // namespace game
