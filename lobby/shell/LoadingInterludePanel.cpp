#include "lobby/shell/LoadingInterludePanel.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

// Stand-in until the overlay is built: the actions run at once.

namespace game {
namespace {

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? engine::widgets::fullScreen(LoadingInterludePanel::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(LoadingInterludePanel::kRootName);
    root.addComponent<LoadingInterludePanel>();
    engine::widgets::object(LoadingInterludePanel::kIconName, root.transform());
    return root;
}

}  // namespace

void LoadingInterludePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void LoadingInterludePanel::awake() {
    Icon = transform().find(kIconName);
    sceneObject().setActive(false);
}

void LoadingInterludePanel::ScaleDown(std::function<void()> action) {
    if (action) action();
}

void LoadingInterludePanel::ScaleUp(std::function<void()> action) {
    if (action) action();
}

}  // namespace game
