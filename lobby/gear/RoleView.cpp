#include "lobby/gear/RoleView.h"

#include "lobby/shell/LobbyScreens.h"

// Stand-in until the character view is built: an empty view with its title
// and a card list.

namespace game {

void RoleView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, [](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& root = LobbyScreens::EmptyView(parent, kRootName, "ui_heroes");
        auto& view = root.addComponent<RoleView>();
        view.rolesTra = static_cast<engine::RectTransform*>(
            &engine::SceneObject::create<engine::RectTransform>("rolesTra", &root.transform()).transform());
        return root;
    });
}

void RoleView::AddRoleItem() {}
void RoleView::RefreshRoleInfos() {}
void RoleView::RefreshShowRole() {}
void RoleView::PlayFxs() {}

bool RoleView::CanSyn() const {
    return false;
}

}  // namespace game
