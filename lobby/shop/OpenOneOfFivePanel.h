#pragma once
// The first hero pick: one hero out of five.

#include "engine/scene/Behaviour.h"

namespace game {

class OpenOneOfFivePanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/OpenOneOfFivePanel";
    static constexpr const char* kRootName = "OpenOneOfFivePanel";

    // OpenPanel times: the tutorial's gift, and the one of the base unlock.
    static constexpr int kFirstGift = 1;
    static constexpr int kSecondGift = 2;

    static void RegisterPrefab();

    void OpenPanel(int type);
    void ClosePanel();
};

}  // namespace game
