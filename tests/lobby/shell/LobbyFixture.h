/*
 * Prepares the global state that the lobby tests share and clears it again afterwards, so that one
 * test's player, sounds or scenes do not leak into the next. A test calls OpenLobby first and then
 * works through Lobby(), Player() and the driver; sounds land in the recorder instead of being
 * played.
 */
#pragma once
// The lobby scene on the game's own data set (compiled tables and generated
// art of the build), a player state to show, and a driver to work it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/audio/AudioOut.h"
#include "core/data/BattleTables.h"
#include "core/data/TabManager.h"
#include "core/state/GameData.h"
#include "core/state/PlayerData.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScene.h"
#include "lobby/shell/LobbyUIController.h"
#include "engine/gfx/Screen.h"
#include "tests/core/audio/RecordingAudioOut.h"
#include "tests/engine/app/EngineFixture.h"

namespace lobbytest {

inline constexpr const char* kElsewhere = "Elsewhere";

class LobbyFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::setRoot(std::string(GAME_BINARY_DIR) + "/assets");
        // A local static loads the tables once per process; later tests reuse the result, and a
        // failed load fails them all.
        static const bool loaded = game::TabManager::ThreadLoad();
        ASSERT_TRUE(loaded) << "build the game's tables first";
        // Must come before the figures below, which are static and would be lost in a later reset.
        game::PlayerData::ResetStatics();
        game::GameData::PlayerData = std::make_unique<game::PlayerData>();
        game::PlayerData::PlayerLevel = 3;
        // Shown shortened as 12.3k, so a test can tell the formatted text from the raw number.
        game::PlayerData::Coin = 12345;
        game::PlayerData::Gem = 678;
        game::PlayerData::Energy = 21;
        // Starts switched off, so finding it on later proves that the opening did it.
        engine::Screen::setKeepAwake(false);
        game::AudioOut::SetInstance(audio);
        engine::SceneManager::registerScene(std::string(game::LobbyScene::kSceneName),
                                            [] { game::LobbyScene::Build(); });
        engine::SceneManager::registerScene(kElsewhere, [] { engine::widgets::canvas("Canvas"); });
    }
    void TearDown() override {
        // The engine goes down first, while the audio output and the player state are still there
        // for anything that uses them on the way out.
        EngineFixture::TearDown();
        game::AudioOut::SetInstance(nullptr);
        game::GameData::PlayerData.reset();
        game::PlayerData::ResetStatics();
    }

    void OpenLobby() {
        engine::SceneManager::loadScene(game::LobbyScene::kSceneName);
        // One frame makes the scene change and sets the controller; views start in the next, so
        // tests that need them started step once more.
        ui.step();
        ASSERT_NE(game::LobbyUIController::Instance(), nullptr) << ui.dump();
    }
    // The screen as a test artifact, /tmp/captures/lobby-<name>.png.
    void Capture(const std::string& name) {
        std::filesystem::create_directories("/tmp/captures");
        EXPECT_TRUE(ui.capture("/tmp/captures/lobby-" + name + ".png"));
    }
    // The clip a sound effect id plays, and how often it was played.
    static std::string Clip(int id) { return "Sounds/" + game::static_sfx_table::Find(id)->SfxId; }
    int Played(int id) const {
        int times = 0;
        // Compares clip paths, not ids, so two ids that share a clip are counted together. The id
        // must have a row in the table.
        for (const std::string& clip : audio->effects) times += clip == Clip(id) ? 1 : 0;
        return times;
    }
    // Valid only while a lobby is open: the pointer is not checked, and it is null before
    // OpenLobby and after leaving the scene.
    static game::LobbyUIController& Lobby() { return *game::LobbyUIController::Instance(); }
    static game::PlayerData& Player() { return *game::GameData::PlayerData; }

    std::shared_ptr<game::testing::RecordingAudioOut> audio =
        std::make_shared<game::testing::RecordingAudioOut>();
    engine::UiDriver ui{runner};
};

}  // namespace lobbytest
