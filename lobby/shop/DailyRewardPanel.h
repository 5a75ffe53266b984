#pragma once
// The daily sign-in panel.

#include "engine/scene/Behaviour.h"

namespace game {

class DailyRewardPanel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/DailyRewardPanel";
    static constexpr const char* kRootName = "DailyRewardPanel";

    static void RegisterPrefab();

    void OpenPanel();
    void ClosePanel();
    // Something can be claimed.
    bool RedDot() const;
};

}  // namespace game
