/*
 * Fills the connection settings from the game's configuration, with the struct's own initial
 * values as fallbacks. The two connect time-outs are not read and keep their defaults.
 */
#include "account/HttpSettings.h"

#include "engine/res/Settings.h"

namespace game {

HttpSettings HttpSettings::FromGameSettings() {
    const engine::Settings& settings = engine::Settings::instance();
    HttpSettings http;
    http.baseUrl = settings.getString("server.address", http.baseUrl);
    // The path that follows begins with "/".
    while (!http.baseUrl.empty() && http.baseUrl.back() == '/') http.baseUrl.pop_back();
    http.requestTimeout = std::chrono::milliseconds(
        settings.getInt("server.requestTimeoutMs", static_cast<int>(http.requestTimeout.count())));
    http.caFile = settings.getString("server.caFile", http.caFile);
    return http;
}

}  // namespace game
