#pragma once
// The gold challenge's entry view: the chances left and the way in.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ChallengeView : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ChallengeView";
    static constexpr const char* kRootName = "ChallengeView";

    static void RegisterPrefab();

    engine::Ref<engine::Text> tex_chance;
    engine::Ref<engine::Button> btn_challenge;
    engine::Ref<engine::Button> btn_exit;

    static constexpr engine::Color kNoChances{1, 0, 0, 1};
    static constexpr engine::Color kChances{0, 1, 0, 1};

    // The attempts left of the stored challenge data (0 without it).
    static int Chances();
    // The chances left, red at 0, else green.
    void RefreshView();

protected:
    void start() override;
    void onEnable() override;
};

}  // namespace game
