/*
 * Registers the game's scenes and the templates they are built from, and checks that the battle
 * scene landed on the index the loading scene opens. Each scene is registered as a function that
 * builds it when it is loaded. Register has to succeed before the first scene is loaded.
 */
#include "app/scenes/GameScenes.h"

#include <memory>
#include <string>

#include "account/HttpServerManager.h"
#include "account/ServerTipDialog.h"
#include "account/startup/LoadingLevelMap.h"
#include "account/startup/StartupScene.h"
#include "app/scenes/GameScene.h"
#include "battle/results/GameOverPanel.h"
#include "battle/results/GameWinPanel.h"
#include "battle/ui/UIManager.h"
#include "battle/world/HeroPrefabs.h"
#include "battle/world/MapPrefabs.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "lobby/shell/GuideManager.h"
#include "lobby/shell/LoadingInterludePanel.h"
#include "lobby/shell/LobbyScene.h"

namespace app {

bool GameScenes::Register() {
    using engine::SceneManager;
    // Every failed request opens the game's server-error dialog over the current screen.
    game::HttpServerManager::Instance().SetServerErrorDialog(std::make_shared<game::ServerTipDialog>());
    // The tutorials are kept from start-up on: the first battle finishes one before any lobby opens.
    SceneManager::registerScene(std::string(game::StartupScene::kSceneName), [] {
        game::StartupScene::Build();
        game::GuideManager::Create();
    });
    SceneManager::registerScene(std::string(kLobby), [] { game::LobbyScene::Build(); });
    SceneManager::registerScene(std::string(game::LoadingScene::kSceneName),
                                [] { game::LoadingScene::Build(); });
    // GameScene::Build instantiates the HUD, the result screens and the overlay by path, so their
    // templates must be registered before the battle scene opens.
    game::MapPrefabs::Register();
    game::HeroPrefabs::Register();
    game::UIManager::RegisterPrefab();
    game::GameOverPanel::RegisterPrefab();
    game::GameWinPanel::RegisterPrefab();
    game::LoadingInterludePanel::RegisterPrefab();
    const int game = SceneManager::registerScene(std::string(kGame), [] { GameScene::Build(); });
    // The loading scene opens the battle by number, not by name, so a different index would send
    // the player to the wrong scene. Returning false lets the caller stop at start-up instead.
    if (game != game::LoadingLevelMap::kBattleSceneIndex) {
        engine::Log::error("scenes: the battle scene has build index " + std::to_string(game) + ", not " +
                           std::to_string(game::LoadingLevelMap::kBattleSceneIndex));
        return false;
    }
    return true;
}

}  // namespace app
