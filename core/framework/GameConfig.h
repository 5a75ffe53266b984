#pragma once
// Configuration holders for a hot-update set-up and a server connection that
// the game does not use; kept so the framework is complete.

#include <filesystem>
#include <optional>
#include <string>

#include "core/framework/ILConfig.h"

namespace game {

struct UrlConfig {
    std::string ServerUrl;
};

struct WsInfo {
    std::string Url;
    std::string Token;
    std::string UID;
};

struct LocationInfo {
    int city_code = 0;
    std::string province;
    float location_x = 0;
    float location_y = 0;
    int playerCityCode = 0;
};

class GameConfig {
public:
    static constexpr const char* kConfigFileName = "GameConfig.txt";
    static constexpr const char* kLocalUrlSetting = "config.local_url";
    static constexpr const char* kDefaultLocalUrl = "http://127.0.0.1:8891";

    static inline bool IsTestMode = false;
    static inline std::optional<UrlConfig> urlConfig;
    static inline std::optional<ILConfig> iLConfig;
    static inline LocationInfo locationInfo;
    static inline WsInfo WSInfo;

    // A local address, from the settings.
    static std::string LocalUrl();
    static bool DevelopMode() { return false; }
    static bool CloudCheck() { return false; }
    static const std::optional<UrlConfig>& GameUrlConfig() { return urlConfig; }
    static const std::optional<ILConfig>& GameILConfig() { return iLConfig; }
    // The config file in the asset folder.
    static std::filesystem::path gameConfigPath();
    static bool isExistConfig();
};

}  // namespace game
