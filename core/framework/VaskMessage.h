#pragma once
// A pooled message with a target transform. Allocate takes one from the pool
// (40 made up front, 10 more whenever it runs dry); Release clears it and
// gives it back.

#include "core/framework/Message.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class VaskMessage : public Message {
public:
    static constexpr int kInitialPool = 40;
    static constexpr int kPoolGrowth = 10;

    engine::Ref<engine::Transform> tarTrans;

    static VaskMessage& Allocate();
    // Does nothing for nullptr or for a message already back in the pool.
    static void Release(VaskMessage* rInstance);
    // Clears any message and marks it sent and handled; only a VaskMessage goes back to the pool.
    static void Release(Message* rInstance);

    void Clear() override;

    // Messages waiting in the pool (for tests).
    static int pooledCount();

private:
    friend class VaskMessagePool;
    bool inPool_ = false;
};

}  // namespace game
