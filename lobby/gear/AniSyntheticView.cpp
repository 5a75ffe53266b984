#include "lobby/gear/AniSyntheticView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty view with its title.

namespace game {

void AniSyntheticView::RegisterPrefab() {
    LobbyScreens::RegisterEmptyView<AniSyntheticView>(kPrefabPath, kRootName, "ui_merge_all");
}

}  // namespace game
