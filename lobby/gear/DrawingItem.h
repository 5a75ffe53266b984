#pragma once
// A counter of the drawings (equipment blueprints) held for one slot kind,
// "x " and the number, kept up to date as drawings come and go.

#include "core/state/EquipType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

class DrawingItem : public engine::Behaviour {
public:
    static constexpr const char* kNumberName = "number";

    // Set in the scene.
    ::game::EquipType EquipType = ::game::EquipType::Necklace;
    // The text of the child "number".
    engine::Ref<engine::Text> text_number;

protected:
    void start() override;
    void onDestroy() override;

private:
    void ShowNumber();

    int listenerToken_ = 0;
};

}  // namespace game
