#include "app/scenes/GameScenes.h"

#include <string>

#include "account/startup/LoadingLevelMap.h"
#include "account/startup/StartupScene.h"
#include "app/scenes/PlaceholderScenes.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace app {

bool GameScenes::Register() {
    using engine::SceneManager;
    SceneManager::registerScene(std::string(game::StartupScene::kSceneName), [] { game::StartupScene::Build(); });
    SceneManager::registerScene(std::string(kLobby), [] { PlaceholderScenes::BuildLobby(); });
    SceneManager::registerScene(std::string(game::LoadingScene::kSceneName), [] { game::LoadingScene::Build(); });
    const int game = SceneManager::registerScene(std::string(kGame), [] { PlaceholderScenes::BuildGame(); });
    if (game != game::LoadingLevelMap::kBattleSceneIndex) {
        engine::Log::error("scenes: the battle scene has build index " + std::to_string(game) + ", not " +
                           std::to_string(game::LoadingLevelMap::kBattleSceneIndex));
        return false;
    }
    return true;
}

}  // namespace app
