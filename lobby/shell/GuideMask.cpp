#include "lobby/shell/GuideMask.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

// Stand-in until the tutorial mask is built: registers and stays closed.

namespace game {
namespace {

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? engine::widgets::fullScreen(GuideMask::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(GuideMask::kRootName);
    root.addComponent<GuideMask>();
    return root;
}

}  // namespace

void GuideMask::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void GuideMask::Init() {
    self_ = this;
    Close();
}

void GuideMask::Play(const GuideData&) {}

void GuideMask::Play(engine::RectTransform&) {}

void GuideMask::Close() {
    sceneObject().setActive(false);
}

void GuideMask::populateMesh(engine::UiMesh&) const {}

}  // namespace game
