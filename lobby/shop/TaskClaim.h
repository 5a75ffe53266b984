#pragma once
// The claim press every task and achievement row shares.

#include <functional>

#include "lobby/shell/RequestGuard.h"

namespace game {

class TaskClaim {
public:
    static constexpr int kReached = 1;  // a row's status: done, its reward not yet taken

    // The click sound; then, for a reached row whose task row `orderId`
    // exists, its claim of list kind `type` is sent once through `guard`.
    // `claimed` runs on the reply.
    static void Send(RequestGuard& guard, int type, int orderId, int status, std::function<void()> claimed);
};

}  // namespace game
