#pragma once
// The loading scene's behaviour: when the scene starts it opens the scene
// LoadingLevelMap names.

#include "core/framework/VaskBehaviour.h"

namespace game {

class LoadingScenes : public VaskBehaviour {
protected:
    void start() override;
};

}  // namespace game
