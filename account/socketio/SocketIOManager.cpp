#include "account/socketio/SocketIOManager.h"

#include "engine/base/Log.h"

namespace game {

SocketIOManager::~SocketIOManager() {
    socketManager.reset();
}

void SocketIOManager::InitSocketIO(GameServerConnectInfo info) {
    gameServerConnectInfo = std::move(info);
    InitSocket();
}

void SocketIOManager::ReConnectServer() {
    InitSocket();
}

void SocketIOManager::InitSocket() {
    SocketIOClientOptions options;
    options.Path = SocketPath;
    options.AdditionalQueryParams = {{TokenField, gameServerConnectInfo.token},
                                     {GameField, gameServerConnectInfo.gameKind}};
    // Opened once the handlers are in place, so none of its first events is missed.
    options.AutoConnect = false;
    // One connection at a time: the one before is closed, not left running unheard.
    socketManager.reset();
    socketManager = std::make_unique<SocketIOClient>(ServerAddress, options);
    socket = socketManager->Socket();
    GetSocketIOEvents().Register(*socket);
    socketManager->Open();
}

void SocketIOManager::SendMsg(const std::string& eventName, SocketIOCallback callback) {
    SendMsg(eventName, std::move(callback), nlohmann::json::array());
}

void SocketIOManager::SendMsg(const std::string& eventName, SocketIOCallback callback, nlohmann::json args) {
    if (!socket) {
        engine::Log::warning("SocketIOManager: no connection yet; '" + eventName + "' not sent");
        return;
    }
    // Registered first, so an answer quicker than this thread cannot slip past it.
    if (callback) socket->Once(eventName, std::move(callback));
    socket->Emit(eventName, std::move(args));
}

SocketIOEvents& SocketIOManager::GetSocketIOEvents() {
    if (!socketIOEvents) socketIOEvents = std::make_unique<SocketIOEvents>();
    return *socketIOEvents;
}

}  // namespace game
