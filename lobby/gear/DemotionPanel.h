#pragma once
// The level reset dialog with its refund.

#include "engine/scene/Behaviour.h"

namespace game {

class DemotionPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DemotionPanel";
    static constexpr const char* kRootName = "DemotionPanel";

    static void RegisterPrefab();

    void ClosePanel();
};

}  // namespace game
