/*
 * Builds the hint's template and runs its open and close cycle around a stopped time scale. Build
 * hands the hand image and the tap area to the component; OpenPanel then sets the time scale to 0,
 * starts the hand's loop and ties the tap to Close. A tap and onDisable both end in Close, and
 * open_ lets only the first of them through, so a Close with no OpenPanel before it does nothing.
 */
#include "battle/ui/TapToGuidePanel.h"

#include "battle/ui/GameGuidePanel.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LobbyText.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the template, in canvas units: the hand starts over the joystick.
constexpr engine::Vec2 kHandPosition{0, -60};
constexpr engine::Vec2 kHandSize{160, 160};
constexpr const char* kHandSprite = "Sprite/guide_hand";

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::fullScreen(TapToGuidePanel::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(TapToGuidePanel::kRootName);
    auto& panel = root.addComponent<TapToGuidePanel>();
    // The whole screen is the place to tap; it shows nothing itself.
    engine::SceneObject& area = w::fullScreen(TapToGuidePanel::kCloseName, root.transform());
    area.addComponent<engine::Image>().setColor({0, 0, 0, 0});
    panel.btnClose = &area.addComponent<engine::Button>();
    panel.moveImg = &w::image(TapToGuidePanel::kHandName, root.transform(), kHandPosition, kHandSize,
                              engine::Color::white(), kHandSprite);
    // The hand lies over the tap area, so as a raycast target it would catch taps meant for the
    // button.
    panel.moveImg->setRaycastTarget(false);
    return root;
}

}  // namespace

void TapToGuidePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void TapToGuidePanel::OpenPanel() {
    engine::Time::setTimeScale(0);
    sceneObject().setActive(true);
    open_ = true;
    if (engine::Image* hand = moveImg.get()) {
        engine::Transform& t = hand->transform();
        // A reopening in mid-loop finds the hand somewhere between its two ends, so the resting
        // height is read only while no tween is active.
        if (!handTween_.isActive()) handY_ = t.localPosition().y;
        handTween_.kill();
        t.setLocalPosition({t.localPosition().x, handY_, 0});
        // Unscaled, because the time scale of 0 set above would hold a scaled tween at its start.
        handTween_ = engine::tween::moveLocalY(t, kHandLowY, kHandSeconds)
                         .setUnscaled()
                         .setLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::Button* close = btnClose.get()) {
        // The panel can open more than once; clearing first keeps a single Close on the button.
        close->onClick().removeAllListeners();
        close->onClick().addListener([this] { Close(); });
    }
}

void TapToGuidePanel::Close() {
    // A press hides the hint, which would close it once more: one close per opening.
    if (!open_) return;
    open_ = false;
    if (GuideManager::Self()) GuideManager::CompleteGuide(kGuideName);
    if (GameGuidePanel* tips = guidePanel.get())
        tips->OpenPanel(LobbyText::Get(GameGuidePanel::kWaveTip), false, false, GameGuidePanel::kWaveSeconds);
    handTween_.kill();
    sceneObject().setActive(false);
    engine::Time::setTimeScale(1);
}

void TapToGuidePanel::onDisable() {
    Close();
}

}  // namespace game
