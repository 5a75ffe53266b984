#pragma once
// Keeps one TCP connection to a fixed local endpoint and retries a failed or
// lost connection a few times, each retry after a short delay. Its events are
// raised on the client's I/O thread; a user that touches game state passes the
// work to the main thread.

#include "account/tcp/TcpClient.h"

#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace game {

struct NetMessage {
    std::int16_t MessageId = 0;
    Bytes Body;
};

class NetService {
public:
    static constexpr unsigned short DefaultPort = 10002;
    static constexpr int DefaultReconnectTimes = 3;
    static constexpr int DefaultReconnectInterval = 200;  // ms
    static constexpr std::size_t MessageIdLength = 2;

    NetService();
    ~NetService();
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

    void StartConnect();

    // Handlers of the client's and the session's events (attached by the service).
    void OnConnected(std::shared_ptr<ISession> newSession);
    void OnConnectFailed();
    void OnReceived(std::shared_ptr<ISession> from, const Bytes& data);
    void OnDisconnected(std::shared_ptr<ISession> ended);

    // A received message: a little-endian 16-bit id, then the body. None when
    // the message is too short to hold the id.
    static std::optional<NetMessage> SplitMessage(const Bytes& data);

    bool Active() const { return _active.load(); }
    std::shared_ptr<ISession> Session() const;

    std::atomic<int> ReconnectTimes{DefaultReconnectTimes};
    std::atomic<int> ReconnectInterval{DefaultReconnectInterval};
    // Set before StartConnect.
    boost::asio::ip::tcp::endpoint IPEndPoint{boost::asio::ip::address_v4::loopback(), DefaultPort};

    SafeCallback<> EventConnected;
    SafeCallback<> EventDisconnected;
    SafeCallback<> EventConnectFailed;

private:
    void ScheduleReconnect();

    std::unique_ptr<TcpClient> client;
    mutable std::mutex _mutex;
    std::shared_ptr<ISession> session;
    int attempt = 0;
    std::uint64_t _reconnectRound = 0;  // tells a stale delay apart from the current one
    boost::asio::steady_timer timeOutTask;
    std::atomic<bool> _active{false};
};

}  // namespace game
