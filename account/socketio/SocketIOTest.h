#pragma once
// A check of a socket.io server by hand: connects to `host`, sends one chat
// event and logs every "res" event's arguments.

#include "account/socketio/SocketIOClient.h"

#include <memory>
#include <string>

namespace game {

class SocketIOTest {
public:
    static constexpr const char* ChatEvent = "chat";
    static constexpr const char* ReplyEvent = "res";
    static constexpr const char* ChatMessage = "hello from the socket.io test";

    void Start();
    // For a login reply; nothing registers it.
    void OnLogin();

    std::string host;

private:
    std::unique_ptr<SocketIOClient> socketManager;
    std::shared_ptr<SocketIOSocket> socket;
};

}  // namespace game
