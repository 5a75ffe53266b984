#pragma once
// The pool of the one explosion effect: 40 copies made when it starts, more
// when they are all in use.

#include <string>

#include "core/framework/ObjectPooler.h"
#include "engine/base/Math.h"

namespace game {

class FXManager : public ObjectPooler {
public:
    static FXManager* Instance() { return instance_.get(); }

    std::string explosionPrefab;  // the explosion's template path, set with the scene
    std::string explosionTag = "Explosion";
    int poolSize = 40;

    // Shows a pooled explosion at `pos`, restarting its effect; nothing when
    // none can be had.
    void CreateExplosion(engine::Vec3 pos);

protected:
    // Registers the instance (a second one destroys its own object) and its explosion pool.
    void awake() override;

private:
    static inline engine::Ref<FXManager> instance_;
};

}  // namespace game
