#include "lobby/shell/ChallengeView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void ChallengeView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<ChallengeView>(kPrefabPath, kRootName, "ui_gold_challenge");
}

void ChallengeView::RefreshView() {}

}  // namespace game
