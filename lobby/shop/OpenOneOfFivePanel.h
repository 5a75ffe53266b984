#pragma once
// The first hero pick: one hero out of five.

#include "engine/scene/Behaviour.h"

namespace game {

class OpenOneOfFivePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/OpenOneOfFivePanel";
    static constexpr const char* kRootName = "OpenOneOfFivePanel";

    static void RegisterPrefab();

    void OpenPanel(int type);
    void ClosePanel();
};

}  // namespace game
