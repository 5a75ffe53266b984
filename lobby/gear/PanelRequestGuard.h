#pragma once
// One request at a time from a detail panel's button: Begin() refuses while
// the button's request is out, so a double tap sends (and spends) once. The
// reply frees it with End(); a request whose error dialog was closed without
// a retry frees it too (the account manager has nothing out), so the button
// never stays dead.

#include "account/AccountManager.h"

namespace game {

class PanelRequestGuard {
public:
    // False, and nothing should be sent, while the request is out.
    bool Begin() {
        if (InFlight()) return false;
        busy_ = true;
        return true;
    }
    void End() { busy_ = false; }
    bool InFlight() const { return busy_ && AccountManager::Instance().Lock; }

private:
    bool busy_ = false;
};

}  // namespace game
