/*
 * Forwards each update to the manager's Poll until Detach clears the pointer.
 */
#include "account/HttpPump.h"

#include "account/HttpServerManager.h"

namespace game {

void HttpPump::update() {
    if (manager_) manager_->Poll();
}

}  // namespace game
