#pragma once
// A behaviour for checking a socket.io server by hand: when it starts it
// connects to `host`, sends one chat event and logs every "res" event's
// arguments.

#include "account/socketio/SocketIOClient.h"
#include "core/framework/VaskBehaviour.h"

#include <memory>
#include <string>

namespace game {

class SocketIOTest : public VaskBehaviour {
public:
    static constexpr const char* ChatEvent = "chat";
    static constexpr const char* ReplyEvent = "res";
    static constexpr const char* ChatMessage = "hello from the socket.io test";

    // For a login reply; nothing registers it.
    void OnLogin();

    std::string host;

protected:
    void start() override;

private:
    std::unique_ptr<SocketIOClient> socketManager;
    std::shared_ptr<SocketIOSocket> socket;
};

}  // namespace game
