/*
 * Smooths the frame time in update and shows it in lateUpdate, on a text and canvas made in awake.
 * The canvas is a scene object of its own, so onDestroy has to remove it. Both are held as Refs
 * and tested before use, as either can be gone before this behaviour is.
 */
#include "core/framework/FPSDisplay.h"

#include <algorithm>

#include "engine/gfx/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr float kStripHeightPerScreen = 2.0f / 100.0f;  // of the screen height

}  // namespace

std::string FPSDisplay::Format(float smoothedDelta) {
    // Truncated, not rounded: 0.0167 s gives 59.88, shown as 59.
    const int fps = smoothedDelta > 0 ? static_cast<int>(1.0f / smoothedDelta) : 0;
    return "FPS:" + std::to_string(fps);
}

void FPSDisplay::awake() {
    engine::Time::setTargetFrameRate(kTargetFrameRate);
    engine::Canvas& canvas = engine::widgets::canvas("FPSDisplay", kOverlayOrder);
    overlay_ = &canvas.sceneObject();
    engine::Text& text =
        engine::widgets::text("FPS", canvas.transform(), {}, {}, "", 1, engine::TextAnchor::UpperLeft, kRed);
    auto& rect = static_cast<engine::RectTransform&>(text.transform());
    // Anchored to both top corners, the text follows the canvas width, so the zero width set in
    // lateUpdate means full width.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0, 1});
    text_ = &text;
}

void FPSDisplay::update() {
    // Moves a tenth of the way to the newest frame time. From 0, steady frames of 0.02 s give
    // 0.002, then 0.0038, so the readout starts near 500 and falls towards 50.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FPSDisplay::lateUpdate() {
    engine::Text* text = text_.get();
    engine::Canvas* canvas = overlay_ ? overlay_->getComponent<engine::Canvas>() : nullptr;
    if (!text || !canvas) return;
    // A strip of h * 2 / 100 pixels, in canvas units.
    const float strip =
        static_cast<float>(engine::Screen::height()) * kStripHeightPerScreen / canvas->scaleFactor();
    auto& rect = static_cast<engine::RectTransform&>(text->transform());
    rect.setSizeDelta({0, strip});
    rect.setAnchoredPosition({0, 0});
    // At 1920 pixels high and a scale factor of 2 the strip is 38.4 / 2 = 19.2 units, and the font
    // size 19.
    text->setFontSize(std::max(1, static_cast<int>(strip)));
    text->setText(Format(deltaTime));
}

void FPSDisplay::onDestroy() {
    if (engine::SceneObject* overlay = overlay_.get()) engine::destroy(*overlay);
}

}  // namespace game
