#pragma once
// A test switch kept across scenes; nothing reads it yet.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace game {

class TestDataManager : public engine::Behaviour {
public:
    static TestDataManager* Instance() { return instance_.get(); }

    bool IsOpenTest = false;  // set with the scene

protected:
    void awake() override;

private:
    static inline engine::Ref<TestDataManager> instance_;
};

}  // namespace game
