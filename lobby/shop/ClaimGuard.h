#pragma once
// One request per tap: a button that sends a request ignores further taps
// until its reply arrives. A request that ended without a reply (an error
// dialog closed) clears the account layer's Lock, which frees the guard too,
// so a failed request never leaves its button dead.

#include "account/AccountManager.h"

namespace game {

class ClaimGuard {
public:
    // True when a new request may go out; marks it as out.
    bool Begin() {
        if (pending_ && AccountManager::Instance().Lock) return false;
        pending_ = true;
        return true;
    }
    // The reply arrived.
    void End() { pending_ = false; }
    bool Pending() const { return pending_ && AccountManager::Instance().Lock; }

private:
    bool pending_ = false;
};

}  // namespace game
