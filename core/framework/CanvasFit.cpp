#include "core/framework/CanvasFit.h"

#include "core/framework/DeviceInfo.h"

namespace game {

void CanvasFit::start() {
    engine::Canvas* canvas = canvasScaler.get();
    if (!canvas || DeviceInfo::isIpad()) return;
    // Matching the width of a 1080-wide reference gives the scale w / 1080.
    canvas->setReferenceResolution({kCanvasWidth, canvas->referenceResolution().y});
    canvas->setMatchWidthOrHeight(0);
}

}  // namespace game
