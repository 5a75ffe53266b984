/*
 * Runs the loading scene headless and checks which scene follows it. The fixture registers four
 * scenes, of which only Loading carries the LoadingScenes component. Each test sets the static
 * LoadSceneId before it loads that scene, then steps frames and looks at the active scene, the
 * static asyncOperation and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/startup/LoadingLevelMap.h"
#include "account/startup/LoadingScenes.h"
#include "engine/base/Log.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::SceneManager;
using engine::SceneObject;

class LoadingScenesTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"Start", "Lobby", "Loading", "Game"}) {
            // An owned std::string, so the builder can append to it and compare it by value.
            SceneManager::registerScene(name, [name = std::string(name)] {
                SceneObject& root = SceneObject::create(name + "Root");
                if (name == "Loading") root.addComponent<game::LoadingScenes>();
            });
        }
    }
};

TEST_F(LoadingScenesTest, TheLoadingSceneOpensTheSceneOfLoadSceneIdAFewFramesLater) {
    game::LoadingLevelMap::LoadSceneId = game::LoadingLevelMap::kBattleSceneIndex;
    engine::LogCapture log;
    SceneManager::loadScene("Loading");
    std::vector<std::string> scenes;
    for (int frame = 0; frame < 10; ++frame) {
        runner.step();
        // Notes a scene only when it differs from the last one, so ten frames shrink to the
        // sequence of changes.
        if (scenes.empty() || scenes.back() != SceneManager::activeScene().name())
            scenes.push_back(SceneManager::activeScene().name());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Game"}));
    // Game is registered fourth, which is index 3 counted from 0.
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 3);
    ASSERT_TRUE(game::LoadingLevelMap::asyncOperation);
    EXPECT_TRUE(game::LoadingLevelMap::asyncOperation->isDone());
    // The routine logs once when activation is allowed; the load is not done by then.
    int marks = 0;
    for (const auto& entry : log.entries()) marks += entry.message.find("??????????") != std::string::npos;
    EXPECT_EQ(marks, 1);
}

TEST_F(LoadingScenesTest, AnUnknownSceneIndexIsLoggedAndTheLoadingSceneStays) {
    game::LoadingLevelMap::LoadSceneId = 17;
    engine::LogCapture log;
    SceneManager::loadScene("Loading");
    runner.advance(0.2f);
    EXPECT_EQ(SceneManager::activeScene().name(), "Loading");
    EXPECT_FALSE(game::LoadingLevelMap::asyncOperation);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "17"));
    // The id is static and outlives this test, so 17 must not reach the next one.
    game::LoadingLevelMap::LoadSceneId = game::LoadingLevelMap::kBattleSceneIndex;
}

}  // namespace
