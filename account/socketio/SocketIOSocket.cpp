/*
 * Routes the packets of one namespace to registered callbacks and turns emitted events into
 * packets for a sender function. Dispatch runs the handlers for the packet's type first, then
 * those for its event name or the one callback waiting under its acknowledgement id. One mutex
 * guards the handler tables, the pending acknowledgements and the sender, and it is released
 * before a callback or the sender is called.
 */
#include "account/socketio/SocketIOSocket.h"

#include "engine/base/Log.h"

namespace game {

using nlohmann::json;

SocketIOSocket::SocketIOSocket(std::string nameSpace) : _namespace(std::move(nameSpace)) {}

void SocketIOSocket::On(SocketIOEventType type, SocketIOCallback callback) {
    std::lock_guard lock(_mutex);
    _typeHandlers[type].push_back({std::move(callback), false});
}

void SocketIOSocket::Once(SocketIOEventType type, SocketIOCallback callback) {
    std::lock_guard lock(_mutex);
    _typeHandlers[type].push_back({std::move(callback), true});
}

void SocketIOSocket::On(const std::string& eventName, SocketIOCallback callback) {
    std::lock_guard lock(_mutex);
    _eventHandlers[eventName].push_back({std::move(callback), false});
}

void SocketIOSocket::Once(const std::string& eventName, SocketIOCallback callback) {
    std::lock_guard lock(_mutex);
    _eventHandlers[eventName].push_back({std::move(callback), true});
}

void SocketIOSocket::Emit(const std::string& eventName, json args, SocketIOAckCallback ack) {
    SocketIOPacket packet;
    packet.Type = SocketIOPacketType::Event;
    packet.Namespace = _namespace;
    packet.Data = json::array({eventName});
    // An array is spread into separate arguments, and another non-null value becomes a single one:
    // "chat" with [1, 2] gives ["chat", 1, 2], and with null gives ["chat"]. To send an array as
    // one argument, wrap it in another array.
    if (args.is_array()) {
        for (auto& arg : args) packet.Data.push_back(std::move(arg));
    } else if (!args.is_null()) {
        packet.Data.push_back(std::move(args));
    }
    if (ack) {
        // The callback is stored before the packet leaves, since the reply may reach Dispatch on
        // the I/O thread before Send returns.
        std::lock_guard lock(_mutex);
        packet.Id = _nextAckId++;
        _acks[*packet.Id] = std::move(ack);
    }
    Send(packet);
}

void SocketIOSocket::Dispatch(const SocketIOPacket& packet) {
    const json args = packet.Arguments();
    Raise(Take(_typeHandlers, EventTypeOf(packet.Type)), packet, args);

    const bool isEvent =
        packet.Type == SocketIOPacketType::Event || packet.Type == SocketIOPacketType::BinaryEvent;
    const bool isAck = packet.Type == SocketIOPacketType::Ack || packet.Type == SocketIOPacketType::BinaryAck;
    if (isEvent) {
        Raise(Take(_eventHandlers, packet.EventName()), packet, args);
    } else if (isAck && packet.Id) {
        SocketIOAckCallback ack;
        {
            std::lock_guard lock(_mutex);
            const auto it = _acks.find(*packet.Id);
            if (it != _acks.end()) {
                // The callback is moved out and its entry erased under the lock, so a second
                // acknowledgement with the same id finds nothing and ends in the warning below.
                ack = std::move(it->second);
                _acks.erase(it);
            }
        }
        if (ack) {
            ack(args);
        } else {
            engine::Log::warning("SocketIO: acknowledgement " + std::to_string(*packet.Id) +
                                 " was not asked for");
        }
    }
}

void SocketIOSocket::RaiseLocal(SocketIOEventType type, const json& args) {
    SocketIOPacket packet;
    packet.Namespace = _namespace;
    // Error becomes ConnectError, the reverse of EventTypeOf; a type other than Error or
    // Disconnect is given as Connect.
    packet.Type = type == SocketIOEventType::Error        ? SocketIOPacketType::ConnectError
                  : type == SocketIOEventType::Disconnect ? SocketIOPacketType::Disconnect
                                                          : SocketIOPacketType::Connect;
    Raise(Take(_typeHandlers, type), packet, args);
}

void SocketIOSocket::DropPendingAcks() {
    std::lock_guard lock(_mutex);
    if (!_acks.empty()) {
        engine::Log::warning("SocketIO: " + std::to_string(_acks.size()) +
                             " acknowledgements will not come: the connection ended");
    }
    // The callbacks are discarded without being run. _nextAckId keeps its value, so a late reply
    // to an old id cannot match a request made afterwards.
    _acks.clear();
}

void SocketIOSocket::SetSender(std::function<void(std::string)> sender) {
    std::lock_guard lock(_mutex);
    _sender = std::move(sender);
}

// Handlers run outside the lock, so they may register more or emit.
void SocketIOSocket::Raise(const std::vector<SocketIOCallback>& callbacks, const SocketIOPacket& packet,
                           const json& args) {
    for (const auto& callback : callbacks) callback(*this, packet, args);
}

// The callbacks to run now for the key, with its once handlers removed.
template <class Key>
std::vector<SocketIOCallback> SocketIOSocket::Take(std::map<Key, std::vector<Handler>>& table,
                                                   const Key& key) {
    std::lock_guard lock(_mutex);
    std::vector<SocketIOCallback> callbacks;
    const auto it = table.find(key);
    if (it == table.end()) return callbacks;
    std::vector<Handler> kept;
    for (auto& handler : it->second) {
        // The callback is copied before the handler may be moved into kept; the other way round,
        // the returned list could hold an emptied function.
        callbacks.push_back(handler.callback);
        if (!handler.once) kept.push_back(std::move(handler));
    }
    // Once handlers leave the table before they run, so a handler that leads to another Dispatch
    // of the same key does not run them again.
    it->second = std::move(kept);
    return callbacks;
}

void SocketIOSocket::Send(const SocketIOPacket& packet) {
    std::function<void(std::string)> sender;
    {
        std::lock_guard lock(_mutex);
        // The copy lets the sender run without the mutex, which is not recursive: a sender that
        // called back into this socket would otherwise deadlock.
        sender = _sender;
    }
    if (!sender) {
        engine::Log::warning("SocketIO: no connection; event dropped");
        return;
    }
    sender(packet.Encode());
}

SocketIOEventType SocketIOSocket::EventTypeOf(SocketIOPacketType type) {
    switch (type) {
        case SocketIOPacketType::Connect:
            return SocketIOEventType::Connect;
        case SocketIOPacketType::Disconnect:
            return SocketIOEventType::Disconnect;
        case SocketIOPacketType::Event:
            return SocketIOEventType::Event;
        case SocketIOPacketType::Ack:
            return SocketIOEventType::Ack;
        case SocketIOPacketType::ConnectError:
            return SocketIOEventType::Error;
        case SocketIOPacketType::BinaryEvent:
            return SocketIOEventType::BinaryEvent;
        case SocketIOPacketType::BinaryAck:
            return SocketIOEventType::BinaryAck;
    }
    // Reached only by a value that none of the cases names.
    return SocketIOEventType::Event;
}

}  // namespace game
