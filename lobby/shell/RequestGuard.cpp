/*
 * Counts a request as out only while both the shared flag and the account manager's Lock are set,
 * so clearing either one lets the next Begin through.
 */
#include "lobby/shell/RequestGuard.h"

#include "account/AccountManager.h"

namespace game {

bool RequestGuard::InFlight() const {
    return *out_ && AccountManager::Instance().Lock;
}

bool RequestGuard::Begin() {
    if (InFlight()) return false;
    *out_ = true;
    return true;
}

bool RequestGuard::Send(const std::function<void(Done done)>& send, Done onReply) {
    if (!Begin()) return false;
    send([out = out_, onReply = std::move(onReply)] {
        *out = false;
        if (onReply) onReply();
    });
    return true;
}

}  // namespace game
