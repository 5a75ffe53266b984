#include "lobby/gear/EquipView.h"

#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyUIController.h"

// Stand-in until the equipment view is built: an empty view with its title
// and a card list.

namespace game {

void EquipView::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, [](engine::Transform* parent) -> engine::SceneObject& {
        engine::SceneObject& root = LobbyScreens::EmptyView(parent, kRootName, "ui_gear_title");
        auto& view = root.addComponent<EquipView>();
        view.equipsTra = static_cast<engine::RectTransform*>(
            &engine::SceneObject::create<engine::RectTransform>("equipsTra", &root.transform()).transform());
        return root;
    });
}

void EquipView::AddEquipItem() {
    if (auto* lobby = LobbyUIController::Instance()) lobby->OpenView(ViewType::Battle);
}

bool EquipView::CanSyn() const {
    return false;
}
bool EquipView::GetCanUp() const {
    return false;
}
bool EquipView::CanEquip() const {
    return false;
}
void EquipView::RefreshValue() {}

}  // namespace game
