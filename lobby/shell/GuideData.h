#pragma once
// One step of a tutorial: what to point at and what to say; and one tutorial,
// its steps in the order the step file lists them.

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace game {

struct GuideData {
    int index = 0;  // the step number within its tutorial
    bool CanSave = true;
    // The counter that showing this step saves, when not index + 1: it skips
    // steps a new player cannot take yet (an upgrade needs drawings they lack).
    int NextIndex = -1;
    bool IsGetChlid = false;
    int ChlidIndex = 0;
    std::string targetTraPath;  // scene path of the object the step points at
    bool OpenTip = false;
    std::string TipText;
    engine::Vec2 tipClickOffset;
    float tipClickRotation = 0;
    engine::Vec3 tipClickScale{1, 1, 1};
    engine::Vec2 tipRootOffset;
    engine::Vec2 MaskOffset;
};

struct Guides {
    std::string Name;  // the tutorial key
    std::vector<GuideData> GuideDatas;
};

}  // namespace game
