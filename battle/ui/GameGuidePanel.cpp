/*
 * Builds one tip panel in code and reuses it for each tip. OpenPanel raises Index and dresses the
 * same objects again, while a tap on the mask and the timer both end in ClosePanel. ClosePanel
 * reads Index to recognise the first tip and then goes through DelayOpen back into OpenPanel, so
 * that follow-up runs once.
 */
#include "battle/ui/GameGuidePanel.h"

#include "battle/ui/TapToGuidePanel.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyText.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the template, in canvas units: the tip sits above the hero.
constexpr engine::Color kMaskColor{0, 0, 0, 0.45f};
constexpr engine::Vec2 kTipPosition{0, 330};
constexpr engine::Vec2 kTipSize{940, 240};
constexpr engine::Color kTipColor{0.98f, 0.96f, 0.88f, 0.96f};
constexpr engine::Vec2 kTextSize{880, 210};
constexpr int kFontSize = 46;
constexpr engine::Color kTextColor{0.13f, 0.14f, 0.18f, 1};

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root =
        parent ? w::fullScreen(GameGuidePanel::kRootName, *parent)
               : engine::SceneObject::create<engine::RectTransform>(GameGuidePanel::kRootName);
    auto& panel = root.addComponent<GameGuidePanel>();
    engine::SceneObject& mask = w::fullScreen(GameGuidePanel::kMaskName, root.transform());
    mask.addComponent<engine::Image>().setColor(kMaskColor);
    panel.btnMask = &mask.addComponent<engine::Button>();
    // The tip takes no taps: under the second tip the hint must get them.
    engine::Image& tip =
        w::image(GameGuidePanel::kTipName, root.transform(), kTipPosition, kTipSize, kTipColor);
    tip.setRaycastTarget(false);
    panel.transTip = &tip.transform();
    panel.textTip = &w::text(GameGuidePanel::kTextName, tip.transform(), {}, kTextSize, "", kFontSize,
                             engine::TextAnchor::MiddleCenter, kTextColor);
    panel.textTip->setRaycastTarget(false);
    return root;
}

}  // namespace

void GameGuidePanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void GameGuidePanel::OpenPanel(const std::string& tip, bool isShowMask, bool isPause, float autoTime) {
    ++Index;
    sceneObject().setActive(true);
    if (engine::Transform* group = transTip.get()) group->sceneObject().setActive(true);
    if (engine::Button* mask = btnMask.get()) {
        mask->sceneObject().setActive(isShowMask);
        // The button outlives a single tip, so old listeners go first; otherwise a second masked
        // tip would call ClosePanel twice on one tap.
        mask->onClick().removeAllListeners();
        if (isShowMask) mask->onClick().addListener([this] { ClosePanel(); });
    }
    if (engine::Text* text = textTip.get()) text->setText(tip);
    // An autoTime of zero or less sets no timer, and the tip stays until something else closes it.
    if (autoTime > 0) {
        if (engine::Transform* group = transTip.get()) {
            // A tween to the scale it has is the timer: it runs on real time while the fight is paused.
            engine::Ref<GameGuidePanel> self = this;
            engine::tween::scale(*group, engine::Vec3::one(), autoTime).setUnscaled().onComplete([self] {
                if (self) self->ClosePanel();
            });
        }
    }
    // ClosePanel does not touch the time scale, so the fight stays stopped after the tip closes
    // until other code sets it again.
    if (isPause) engine::Time::setTimeScale(0);
}

void GameGuidePanel::ClosePanel() {
    if (engine::Transform* group = transTip.get()) group->sceneObject().setActive(false);
    // Example: the first tip has a 6-second timer and is tapped away after 2. Index is then 2, so
    // when the timer ends at 6 it only hides the tip and does not open another.
    if (Index != 1) return;
    if (TapToGuidePanel* hint = tapToGuide.get()) hint->OpenPanel();
    if (joystickShow) joystickShow(true);
    DelayOpen();
}

void GameGuidePanel::DelayOpen() {
    // No mask, so taps reach the hint; paused, and with no timer of its own.
    OpenPanel(LobbyText::Get(kMoveTip), false, true, 0);
}

}  // namespace game
