/*
 * Finds the config file under the resource root and reads the local address from the settings,
 * with a built-in default.
 */
#include "core/framework/GameConfig.h"

#include "engine/res/Resources.h"
#include "engine/res/Settings.h"

namespace game {

std::string GameConfig::LocalUrl() {
    return engine::Settings::instance().getString(kLocalUrlSetting, kDefaultLocalUrl);
}

std::filesystem::path GameConfig::gameConfigPath() {
    return engine::Resources::root() / kConfigFileName;
}

bool GameConfig::isExistConfig() {
    std::error_code error;
    // With an error_code, a failed lookup gives false instead of throwing.
    return std::filesystem::exists(gameConfigPath(), error);
}

}  // namespace game
