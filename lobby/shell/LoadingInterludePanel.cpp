/*
 * Covers and uncovers the screen around scene changes by scaling one icon on a full-screen
 * overlay. ScaleDown shrinks the icon to nothing and then runs its action; ScaleUp grows it from
 * nothing, runs its action and hides the overlay. At start the panel plays an opening in the
 * battle scene, and elsewhere hides itself unless a cover or uncover has already marked it in use.
 * The tweens use unscaled time, so a stopped game does not hold them up.
 */
#include "lobby/shell/LoadingInterludePanel.h"

#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/GuideManager.h"

namespace game {
namespace {

namespace w = engine::widgets;

// The cover takes every touch, so nothing is pressed while a scene changes.
constexpr engine::Color kCoverColor{0.05f, 0.06f, 0.09f, 1};
constexpr engine::Vec2 kIconSize{320, 320};
constexpr const char* kIconSprite = "Sprite/loading_icon";
constexpr const char* kGuideControl = "guide_control";

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::fullScreen(LoadingInterludePanel::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(LoadingInterludePanel::kRootName);
    root.addComponent<engine::Image>().setColor(kCoverColor);
    root.addComponent<LoadingInterludePanel>();
    w::image(LoadingInterludePanel::kIconName, root.transform(), {}, kIconSize, engine::Color::white(),
             kIconSprite)
        .setRaycastTarget(false);
    return root;
}

engine::Vec3 Uniform(float scale) {
    return {scale, scale, 1};
}

// Shows the overlay of the icon for a cover or an uncover.
engine::Ref<engine::Transform> ShowOverlay(engine::Transform& icon) {
    engine::Transform* overlay = icon.parent();
    if (!overlay) return nullptr;
    overlay->sceneObject().setActive(true);
    // Without this mark, a start that runs after the call would hide the overlay in the middle of
    // the tween.
    if (auto* panel = overlay->sceneObject().getComponent<LoadingInterludePanel>()) panel->MarkInUse();
    return overlay;
}

}  // namespace

void LoadingInterludePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

// A missing icon is only logged here; the methods that scale it test the handle themselves.
void LoadingInterludePanel::awake() {
    Icon = transform().find(kIconName);
    if (!Icon) engine::Log::error("LoadingInterludePanel: no child \"icon\"");
}

// On the first frame, before anything is drawn, so a scene that shows the
// overlay after placing it still opens uncovered (unless a scene change
// already asked for the cover).
void LoadingInterludePanel::start() {
    if (engine::SceneManager::activeScene().name() == kBattleSceneName) {
        PlayBattleOpening();
    } else if (!inUse_) {
        sceneObject().setActive(false);
    }
}

// Hides the joystick, keeps the icon at zero size for a moment and then uncovers through ScaleUp.
void LoadingInterludePanel::PlayBattleOpening() {
    engine::Transform* icon = Icon.get();
    if (!icon) return;
    if (ControlJoystickShow) ControlJoystickShow(false);
    icon->setLocalScale(Uniform(0));
    // The callbacks run later, when the panel may be gone, so they hold a handle instead of this.
    engine::Ref<LoadingInterludePanel> self = this;
    // Scaling from 0 to 0 changes nothing visible; the tween serves as a timer for the hold.
    engine::tween::scale(*icon, Uniform(0), kOpeningHoldSeconds).setUnscaled().onComplete([self] {
        ScaleUp([self] {
            LoadingInterludePanel* panel = self.get();
            // The joystick comes back here only if the control tutorial is done; otherwise it
            // stays hidden.
            if (panel && panel->ControlJoystickShow && GuideManager::IsDone(kGuideControl))
                panel->ControlJoystickShow(true);
        });
    });
}

void LoadingInterludePanel::ScaleDown(std::function<void()> action) {
    engine::Transform* icon = Icon.get();
    if (!icon) {
        engine::Log::error("LoadingInterludePanel: no overlay in this scene; changing scene uncovered");
        // The action still runs without an icon, so a caller that changes scene in it is not left
        // waiting.
        if (action) action();
        return;
    }
    ShowOverlay(*icon);
    icon->setLocalScale(Uniform(1));
    // The overlay is left active afterwards, so the cover stays up while the action does its work.
    engine::tween::scale(*icon, Uniform(0), timeSpeed).setUnscaled().onComplete([action = std::move(action)] {
        if (action) action();
    });
}

// Without an icon the action runs at once and no overlay is touched.
void LoadingInterludePanel::ScaleUp(std::function<void()> action) {
    engine::Transform* icon = Icon.get();
    if (!icon) {
        if (action) action();
        return;
    }
    engine::Ref<engine::Transform> overlay = ShowOverlay(*icon);
    icon->setLocalScale(Uniform(0));
    engine::tween::scale(*icon, Uniform(kGrownScale), kUncoverSeconds)
        .setUnscaled()
        .onComplete([overlay, action = std::move(action)] {
            // The action runs before the overlay is hidden and might destroy it, so the handle is
            // tested only after the action.
            if (action) action();
            if (overlay) overlay->sceneObject().setActive(false);
        });
}

}  // namespace game
