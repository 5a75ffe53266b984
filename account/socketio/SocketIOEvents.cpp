/*
 * Logs what a socket reports and hands the connect to one replaceable action. Register stores
 * callables that hold a plain pointer to this object, so it must outlive the connection that calls
 * them. Packets arrive on the connection's I/O thread while the action may be set from another;
 * the mutex guards that one shared field.
 */
#include "account/socketio/SocketIOEvents.h"

#include "engine/base/Log.h"

namespace game {

using engine::Log;
using nlohmann::json;

namespace {

// The client's text for a stream that closed, connecting or connected.
constexpr const char* StreamClosedText = "TCP Stream closed";

}  // namespace

void SocketIOEvents::Register(SocketIOSocket& socket) {
    using namespace std::placeholders;
    auto bind = [this](auto handler) { return std::bind(handler, this, _1, _2, _3); };
    // Each Register call arms these two for one packet, so a later reconnect on the same socket
    // does not run the connect action again; registering on a new socket arms them afresh.
    socket.Once(SocketIOEventType::Connect, bind(&SocketIOEvents::OnSystemEvent_Connect));
    socket.Once(SocketIOEventType::Disconnect, bind(&SocketIOEvents::OnSystemEvent_Disconnect));
    socket.On(SocketIOEventType::Error, bind(&SocketIOEvents::OnSystemEvent_Error));
    socket.On(SocketIOEventType::Event, bind(&SocketIOEvents::OnSystemEvent_Event));
    socket.On(SocketIOEventType::Ack, bind(&SocketIOEvents::OnSystemEvent_Ack));
    socket.On(SocketIOEventType::BinaryAck, bind(&SocketIOEvents::OnSystemEvent_BinaryAck));
    socket.On(SocketIOEventType::BinaryEvent, bind(&SocketIOEvents::OnSystemEvent_BinaryEvent));
}

void SocketIOEvents::SetConnectAction(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    ConnectAction = std::move(action);
}

void SocketIOEvents::OnSystemEvent_Connect(SocketIOSocket&, const SocketIOPacket&, const json&) {
    std::function<void()> action;
    {
        // Copied under the lock and called after its release: the mutex is not recursive, so an
        // action that calls SetConnectAction would otherwise deadlock.
        std::lock_guard lock(_mutex);
        action = ConnectAction;
    }
    if (action) action();
    Log::info("OnSystemEvent_Connect");
}

void SocketIOEvents::OnSystemEvent_Disconnect(SocketIOSocket&, const SocketIOPacket&, const json&) {
    Log::info("OnSystemEvent_Disconnect");
}

void SocketIOEvents::OnSystemEvent_Error(SocketIOSocket&, const SocketIOPacket&, const json& args) {
    for (const auto& argument : args) {
        const std::string text = ArgumentText(argument);
        // A substring match, so a longer message containing the text also counts; the argument
        // itself is still logged below.
        if (text.find(StreamClosedText) != std::string::npos) Log::error("无法连接服务器");
        Log::info("OnSystemEvent_Error：" + text);
    }
}

void SocketIOEvents::OnSystemEvent_Event(SocketIOSocket&, const SocketIOPacket& packet, const json&) {
    Log::info("OnSystemEvent_Event " + packet.Encode());
}

void SocketIOEvents::OnSystemEvent_Ack(SocketIOSocket&, const SocketIOPacket&, const json&) {
    Log::info("OnSystemEvent_Ack");
}

void SocketIOEvents::OnSystemEvent_BinaryAck(SocketIOSocket&, const SocketIOPacket&, const json&) {
    Log::info("OnSystemEvent_BinaryAck");
}

void SocketIOEvents::OnSystemEvent_BinaryEvent(SocketIOSocket&, const SocketIOPacket&, const json&) {
    Log::info("OnSystemEvent_BinaryEvent");
}

void SocketIOEvents::OnCustumEvent_Res(SocketIOSocket&, const SocketIOPacket&, const json&) {
    Log::info("OnCustumEvent_Res 自定义事件捕获到 Res");
}

std::string SocketIOEvents::ArgumentText(const json& argument) {
    // The replace handler turns invalid UTF-8 into U+FFFD where dump would otherwise throw.
    return argument.is_string() ? argument.get<std::string>()
                                : argument.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace game
