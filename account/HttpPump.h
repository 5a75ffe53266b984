#pragma once
// The hidden holder object of the transport, kept across scenes: once per
// frame, in the update pass, it moves the requests on and runs the handlers
// of those that ended, on the main thread.

#include "engine/scene/Behaviour.h"

namespace game {

class HttpServerManager;

class HttpPump : public engine::Behaviour {
public:
    explicit HttpPump(HttpServerManager& manager) : manager_(&manager) {}
    void update() override;
    // The manager is going away: stop polling it.
    void Detach() { manager_ = nullptr; }

private:
    HttpServerManager* manager_;
};

}  // namespace game
