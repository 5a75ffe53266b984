#pragma once
// Where and how the client reaches the game server.

#include <chrono>
#include <string>

namespace game {

struct HttpSettings {
    // http or https, host and port, no trailing slash; the path is appended as text.
    std::string baseUrl = "http://127.0.0.1:8891";
    std::chrono::milliseconds connectTimeout{2000};
    // Ends an exchange with a server that accepted and never answered, as a time-out.
    std::chrono::milliseconds requestTimeout{10000};
    // Connect time-out of the plain GET.
    std::chrono::milliseconds getConnectTimeout{3000};
    // Extra certificate authorities (PEM file) for https; empty: the system's.
    std::string caFile;

    // From the game's settings ("server.address", "server.requestTimeoutMs",
    // "server.caFile"; e.g. GAME_SERVER_ADDRESS), the defaults above otherwise.
    static HttpSettings FromGameSettings();
};

}  // namespace game
