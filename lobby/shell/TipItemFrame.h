#pragma once
// The name and description of one item beside the icon that was tapped; the
// next press anywhere closes it.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class TipItemFrame : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UI/TipItemFrame";
    static constexpr const char* kRootName = "TipItemFrame";

    static void RegisterPrefab();

    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_des;
    bool IsLOCK = false;  // while the opening tween runs

    // At the local point (x, y) of the lobby canvas.
    void OpenFrame(int itemid, float x, float y);
    void CloseFrame();

protected:
    void update() override;

private:
    engine::Sequence popup_;
};

}  // namespace game
