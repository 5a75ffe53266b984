#include "lobby/shell/ChallengePanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void ChallengePanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<ChallengePanel>(kPrefabPath, kRootName, "ui_challenge");
}

void ChallengePanel::OpenPanel() {
    sceneObject().setActive(true);
}

void ChallengePanel::ClosePanel() {
    sceneObject().setActive(false);
}

void ChallengePanel::Lock(const std::vector<int>&, const std::vector<int>&) {}

void ChallengePanel::RefreshView() {}

void ChallengePanel::btnChallengeLevel1Event() {}

void ChallengePanel::btnChallengeLevel2Event() {}

void ChallengePanel::btnChallengeLevel3Event() {}

void ChallengePanel::btnSweepLevel1Event() {}

void ChallengePanel::btnSweepLevel2Event() {}

void ChallengePanel::btnSweepLevel3Event() {}

}  // namespace game
