#pragma once
// The size of the screen (the window's drawable area) in pixels. Headless
// runs keep the portrait reference size, so layouts match the reference.

#include "engine/base/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Set by the window when it opens or is resized; sizes below 1 are refused.
    static void setSize(int width, int height);

    // Keeps the display from dimming or sleeping while the game runs; the
    // window applies it (headless runs only remember it).
    static bool keepAwake();
    static void setKeepAwake(bool awake);
};

}  // namespace engine
