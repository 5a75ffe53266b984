#pragma once
// A socket.io connection manager: Engine.IO 4 over a websocket, the root
// namespace's socket, heartbeats and reconnection. Every handler runs on the
// manager's I/O thread. Destroy the manager outside its own handlers.

#include "account/socketio/SocketIOClientOptions.h"
#include "account/socketio/SocketIOSocket.h"

#include <memory>
#include <string>

namespace game {

class SocketIOClient {
public:
    // url: "http://host:port" or "ws://host:port"; the path comes from the options.
    explicit SocketIOClient(std::string url, SocketIOClientOptions options = {});
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    std::shared_ptr<SocketIOSocket> Socket() const;

    void Open();
    // Leaves the namespace, closes the connection and stops reconnecting.
    void Close();
    bool IsConnected() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace game
