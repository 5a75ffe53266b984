#pragma once
// A test behaviour of the sprite renderers: it places one random animated
// sprite in the battle's world and holds the quad and the sheet that the two
// alternative renderers draw with. No scene of the game holds one.

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class GameHandler : public engine::Behaviour {
public:
    static GameHandler* GetInstance() { return instance.get(); }

    // The quad is the drawing's own unit quad; the sheet is a resource path.
    std::string quadMesh = "Quad";
    std::string walkingSpriteSheetMaterial;

    static inline engine::Ref<GameHandler> instance;

protected:
    void awake() override;
};

}  // namespace game
