#pragma once
// Scene singleton base: Instance() finds the one live T in the loaded scenes,
// or makes a holder object for it that lives across scene loads. A second T
// created while one is live destroys its own object.

#include <mutex>

#include "core/framework/VaskBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace game {

template <class T>
class VaskSingleton : public VaskBehaviour {
public:
    static constexpr const char* kHolderName = "VaskSingleton";

    static T& Instance() {
        if (T* live = instance_.get()) return *live;
        std::lock_guard lock(syslock);
        if (T* live = instance_.get()) return *live;
        if (T* found = engine::SceneManager::findObjectOfType<T>()) {
            instance_ = found;
            return *found;
        }
        engine::SceneObject& holder = engine::SceneObject::create(kHolderName);
        engine::SceneManager::dontDestroyOnLoad(holder);
        T& made = holder.addComponent<T>();
        instance_ = &made;
        return made;
    }

    // Whether a live instance is recorded.
    static bool IsBuild() { return static_cast<bool>(instance_); }

protected:
    void awake() override {
        VaskBehaviour::awake();
        T* self = static_cast<T*>(this);
        if (T* live = instance_.get(); live && live != self) {
            engine::destroy(sceneObject());
            return;
        }
        instance_ = self;
    }

private:
    static inline engine::Ref<T> instance_;
    static inline std::mutex syslock;
};

}  // namespace game
