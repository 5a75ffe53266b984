#pragma once
// The connection's standard handlers: they log, and report the connect.

#include "account/socketio/SocketIOSocket.h"

#include <functional>
#include <mutex>

namespace game {

class SocketIOEvents {
public:
    // Registers the handlers on a socket: connect and disconnect once, the rest
    // for every packet.
    void Register(SocketIOSocket& socket);

    // Called when the connection is made; safe to set from any thread.
    void SetConnectAction(std::function<void()> action);

    void OnSystemEvent_Connect(SocketIOSocket& socket, const SocketIOPacket& packet,
                               const nlohmann::json& args);
    void OnSystemEvent_Disconnect(SocketIOSocket& socket, const SocketIOPacket& packet,
                                  const nlohmann::json& args);
    void OnSystemEvent_Error(SocketIOSocket& socket, const SocketIOPacket& packet,
                             const nlohmann::json& args);
    void OnSystemEvent_Event(SocketIOSocket& socket, const SocketIOPacket& packet,
                             const nlohmann::json& args);
    void OnSystemEvent_Ack(SocketIOSocket& socket, const SocketIOPacket& packet, const nlohmann::json& args);
    void OnSystemEvent_BinaryAck(SocketIOSocket& socket, const SocketIOPacket& packet,
                                 const nlohmann::json& args);
    void OnSystemEvent_BinaryEvent(SocketIOSocket& socket, const SocketIOPacket& packet,
                                   const nlohmann::json& args);
    // For the server's "Res" event; nothing registers it.
    void OnCustumEvent_Res(SocketIOSocket& socket, const SocketIOPacket& packet, const nlohmann::json& args);

    // An argument as the log shows it: strings bare, other values as JSON.
    static std::string ArgumentText(const nlohmann::json& argument);

private:
    std::mutex _mutex;
    std::function<void()> ConnectAction;
};

}  // namespace game
