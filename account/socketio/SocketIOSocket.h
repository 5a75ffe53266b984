#pragma once
// The socket of one namespace: handlers by packet type and by event name, and
// emitting with optional acknowledgements. Handlers run on the connection's I/O
// thread; registering and emitting are safe from any thread.

#include "account/socketio/SocketIOPacket.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace game {

enum class SocketIOEventType { Connect, Disconnect, Event, Ack, Error, BinaryEvent, BinaryAck };

class SocketIOSocket;
using SocketIOCallback =
    std::function<void(SocketIOSocket& socket, const SocketIOPacket& packet, const nlohmann::json& args)>;
using SocketIOAckCallback = std::function<void(const nlohmann::json& args)>;

class SocketIOSocket {
public:
    explicit SocketIOSocket(std::string nameSpace = SocketIOPacket::RootNamespace);

    const std::string& Namespace() const { return _namespace; }

    // On runs for every such packet, Once for the first only.
    void On(SocketIOEventType type, SocketIOCallback callback);
    void Once(SocketIOEventType type, SocketIOCallback callback);
    void On(const std::string& eventName, SocketIOCallback callback);
    void Once(const std::string& eventName, SocketIOCallback callback);

    // Sends the event with the array of arguments; the ack, if given, runs once
    // with the arguments of the server's acknowledgement.
    void Emit(const std::string& eventName, nlohmann::json args = nlohmann::json::array(),
              SocketIOAckCallback ack = nullptr);

    // Used by the connection, on its I/O thread.
    void Dispatch(const SocketIOPacket& packet);
    // Connect, disconnect and error raised by the client itself (args: a JSON array).
    void RaiseLocal(SocketIOEventType type, const nlohmann::json& args);
    void DropPendingAcks();
    // Where encoded packets go; an empty sender drops them.
    void SetSender(std::function<void(std::string)> sender);

private:
    struct Handler {
        SocketIOCallback callback;
        bool once;
    };

    void Raise(const std::vector<SocketIOCallback>& callbacks, const SocketIOPacket& packet,
               const nlohmann::json& args);
    template <class Key>
    std::vector<SocketIOCallback> Take(std::map<Key, std::vector<Handler>>& table, const Key& key);
    void Send(const SocketIOPacket& packet);
    static SocketIOEventType EventTypeOf(SocketIOPacketType type);

    const std::string _namespace;
    std::mutex _mutex;
    std::map<SocketIOEventType, std::vector<Handler>> _typeHandlers;
    std::map<std::string, std::vector<Handler>> _eventHandlers;
    std::map<std::int64_t, SocketIOAckCallback> _acks;
    std::int64_t _nextAckId = 0;
    std::function<void(std::string)> _sender;
};

}  // namespace game
