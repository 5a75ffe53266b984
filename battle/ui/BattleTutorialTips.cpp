/*
 * Builds the two tutorial panels hidden under the canvas, links them to each other, and opens the
 * first tip only while the movement tutorial is unfinished. Place has to run before OpenFirstTip,
 * which needs the guide panel it returns.
 */
#include "battle/ui/BattleTutorialTips.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyText.h"

namespace game {
namespace {

template <class T>
T* PlaceHidden(engine::Transform& canvas) {
    const engine::Ref<engine::SceneObject> object = engine::Prefabs::instantiate(T::kPrefabPath, &canvas);
    if (!object) return nullptr;
    object->setName(T::kRootName);
    object->setActive(false);
    return object->getComponent<T>();
}

}  // namespace

void BattleTutorialTips::RegisterPrefabs() {
    GameGuidePanel::RegisterPrefab();
    TapToGuidePanel::RegisterPrefab();
}

BattleTutorialTips::Panels BattleTutorialTips::Place(engine::Transform& canvas,
                                                     std::function<void(bool)> joystickShow) {
    // Registration comes first because the instantiation below looks the templates up by path. If
    // one panel cannot be made, the other is still placed and its link is null.
    RegisterPrefabs();
    TapToGuidePanel* tap = PlaceHidden<TapToGuidePanel>(canvas);
    GameGuidePanel* guide = PlaceHidden<GameGuidePanel>(canvas);
    if (guide) {
        guide->tapToGuide = tap;
        guide->joystickShow = std::move(joystickShow);
    }
    if (tap) tap->guidePanel = guide;
    return {guide, tap};
}

bool BattleTutorialTips::OpenFirstTip(GameGuidePanel& panel) {
    if (GuideManager::IsDone(TapToGuidePanel::kGuideName)) return false;
    panel.OpenPanel(LobbyText::Get(GameGuidePanel::kWelcomeTip), true, true, GameGuidePanel::kWelcomeSeconds);
    return true;
}

}  // namespace game
