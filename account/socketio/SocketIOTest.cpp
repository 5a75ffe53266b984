/*
 * Builds a socket.io client for host, puts logging callbacks on its socket and opens the
 * connection without waiting for a reply.
 */
#include "account/socketio/SocketIOTest.h"

#include "account/socketio/SocketIOEvents.h"
#include "engine/base/Log.h"

namespace game {

using engine::Log;
using nlohmann::json;

void SocketIOTest::start() {
    SocketIOClientOptions options;
    options.AutoConnect = false;  // opened below, once the handlers are in place
    socketManager = std::make_unique<SocketIOClient>(host, options);
    socket = socketManager->Socket();
    // The callbacks capture nothing, so they do not depend on this object staying alive.
    socket->Once(SocketIOEventType::Connect,
                 [](SocketIOSocket&, const SocketIOPacket&, const json&) { Log::info("连接上"); });
    socket->Once(SocketIOEventType::Disconnect,
                 [](SocketIOSocket&, const SocketIOPacket&, const json&) { Log::info("断开"); });
    socket->Emit(ChatEvent, json::array({ChatMessage}));
    socket->On(ReplyEvent, [](SocketIOSocket&, const SocketIOPacket&, const json& args) {
        // Each argument gets its own log line, so a reply without arguments logs nothing.
        for (const auto& argument : args) Log::info(SocketIOEvents::ArgumentText(argument));
    });
    socketManager->Open();
}

void SocketIOTest::OnLogin() {
    Log::info("登陆成功");
}

}  // namespace game
