#pragma once
// The scene singleton that opens the game server's socket.io connection with the
// player's token and game kind in the handshake query, and sends events. Call it
// from the main thread; its handlers run on the connection's I/O thread.

#include "account/socketio/GameServerConnectInfo.h"
#include "account/socketio/SocketIOClient.h"
#include "account/socketio/SocketIOEvents.h"
#include "core/framework/VaskSingleton.h"
#include "engine/res/Settings.h"

#include <memory>
#include <string>

namespace game {

class SocketIOManager : public VaskSingleton<SocketIOManager> {
public:
    static constexpr const char* ServerAddressSetting = "socketio.address";
    static constexpr const char* DefaultServerAddress = "http://127.0.0.1:3000";
    static constexpr const char* SocketPath = "/socket.io/";
    static constexpr const char* TokenField = "token";
    static constexpr const char* GameField = "game";

    ~SocketIOManager() override;

    void InitSocketIO(GameServerConnectInfo info);
    // A new connection with the same parameters; the old one is closed and the
    // handlers move to the new socket.
    void ReConnectServer();

    // Emits the event and runs the callback once on the next event of the same name.
    void SendMsg(const std::string& eventName, SocketIOCallback callback);
    void SendMsg(const std::string& eventName, SocketIOCallback callback, nlohmann::json args);

    SocketIOEvents& GetSocketIOEvents();
    SocketIOClient* GetSocketManager() const { return socketManager.get(); }
    std::shared_ptr<SocketIOSocket> GetSocket() const { return socket; }

    // From the setting "socketio.address" (GAME_SOCKETIO_ADDRESS) when made.
    std::string ServerAddress =
        engine::Settings::instance().getString(ServerAddressSetting, DefaultServerAddress);
    GameServerConnectInfo gameServerConnectInfo;

private:
    void InitSocket();

    std::unique_ptr<SocketIOEvents> socketIOEvents;  // outlives the connection that calls it
    std::unique_ptr<SocketIOClient> socketManager;
    std::shared_ptr<SocketIOSocket> socket;
};

}  // namespace game
