#pragma once
// Settings of a client socket: connection bound, buffer block size, keep-alive.

#include <boost/asio/ip/tcp.hpp>

#include <optional>
#include <string>

namespace game {

struct SocketOptions {
    static constexpr int DefaultBacklog = 100;
    static constexpr int DefaultMaxConnectionNum = 5000;
    static constexpr int DefaultBlockSize = 1024;
    static constexpr unsigned DefaultAliveCheckInterval = 5000;
    static constexpr unsigned DefaultAliveCheckSendInterval = 1000;

    SocketOptions() = default;
    // Parses the listen address; an unreadable address leaves ListenIpEndPoint unset.
    SocketOptions(const std::string& ipAddress, unsigned short port);

    int Backlog = DefaultBacklog;
    std::optional<boost::asio::ip::tcp::endpoint> ListenIpEndPoint;
    int MaxConnectionNum = DefaultMaxConnectionNum;
    int BlockSize = DefaultBlockSize;
    bool KeepAlive = true;
    unsigned AliveCheckInterval = DefaultAliveCheckInterval;          // ms idle before the first probe
    unsigned AliveCheckSendInterval = DefaultAliveCheckSendInterval;  // ms between probes
};

}  // namespace game
