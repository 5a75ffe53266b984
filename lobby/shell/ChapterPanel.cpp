#include "lobby/shell/ChapterPanel.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the screen is built: an empty panel with its title.

namespace game {

void ChapterPanel::RegisterPrefab() {
    LobbyScreens::RegisterEmptyPanel<ChapterPanel>(kPrefabPath, kRootName, "ui_chapter");
}

void ChapterPanel::OpenPanel(int, int) {
    sceneObject().setActive(true);
}

void ChapterPanel::ClosePanel() {
    sceneObject().setActive(false);
}

void ChapterPanel::GetRward() {}

}  // namespace game
