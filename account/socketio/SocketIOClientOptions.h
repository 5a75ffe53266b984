#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct SocketIOClientOptions {
    std::string Path = "/socket.io/";
    // Sent in the handshake's query, in order. Values may be secret: never logged.
    std::vector<std::pair<std::string, std::string>> AdditionalQueryParams;
    bool AutoConnect = true;
    bool Reconnection = true;
    // Waits before each reconnection: doubling from the first up to the most.
    std::chrono::milliseconds ReconnectionDelay{1000};
    std::chrono::milliseconds ReconnectionDelayMax{5000};
    // Bound on an attempt, from the first byte to the namespace's connect.
    std::chrono::milliseconds Timeout{20000};
    // Largest frame accepted from the server; a larger one drops the connection.
    std::size_t MaxMessageSize = 1000000;
    int MaxAttachments = 10;
    // Events emitted while not connected wait, up to this many, for the connect.
    std::size_t MaxBufferedPackets = 1000;
};

}  // namespace game
