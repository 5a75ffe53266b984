#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace game {

// Fits a canvas to the screen's width: unless the screen counts as a tablet
// (DeviceInfo::isIpad), one canvas unit is w / 1080 pixels, so the canvas is
// always 1080 units wide; on a tablet the canvas keeps its scene settings.
class CanvasFit : public engine::Behaviour {
public:
    static constexpr float kCanvasWidth = 1080;

    engine::Ref<engine::Canvas> canvasScaler;  // set with the scene

protected:
    void start() override;
};

}  // namespace game
