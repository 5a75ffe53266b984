/*
 * Tests scene loading, object lookup and prefab copies through the static SceneManager and Prefabs
 * interfaces. Loads are only requested by the call and take effect at the end of a frame, so the
 * tests call runner.step() before looking at the result. The scenes registered in SetUp each build
 * one root with a Recorder, whose journal shows how the old scene's teardown and the new scene's
 * start interleave.
 */
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Prefabs.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

class SceneManagerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the scenes are registered on top of it. The order
        // of registration decides the build index.
        EngineFixture::SetUp();
        // Build order: "Start" 0, "Lobby" 1, "Game" 2, each with one recorded root.
        for (const char* name : {"Start", "Lobby", "Game"}) {
            // The builder runs later, when the scene is loaded. Capturing name by value is enough
            // because it points to a string literal, while a reference to the loop variable would
            // dangle by then.
            SceneManager::registerScene(name, [this, name] {
                SceneObject::create(std::string(name) + "Root").addComponent<Recorder>(journal);
            });
        }
    }

    Journal journal;
};

TEST_F(SceneManagerTest, LoadByNameOrIndexSwitchesAtTheEndOfTheFrame) {
    SceneManager::loadScene("Lobby");
    EXPECT_EQ(SceneManager::activeScene().name(), "");  // not yet
    runner.step();
    EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 1);
    Ref<SceneObject> lobbyRoot(SceneManager::find("LobbyRoot"));
    ASSERT_TRUE(lobbyRoot);

    SceneManager::loadScene(2);
    runner.step();
    EXPECT_FALSE(lobbyRoot);
    EXPECT_EQ(SceneManager::activeScene().name(), "Game");
    // GameRoot awakes at the end of the previous step, so it takes one more frame to reach start
    // and update.
    runner.step();
    // LobbyRoot still gets a full frame after the second load is requested. Its onDisable and
    // onDestroy then come before GameRoot.awake, so the old scene is gone before the new one is
    // built.
    EXPECT_EQ(journal,
              (Journal{"LobbyRoot.awake", "LobbyRoot.onEnable", "LobbyRoot.start", "LobbyRoot.update",
                       "LobbyRoot.lateUpdate", "LobbyRoot.onDisable", "LobbyRoot.onDestroy", "GameRoot.awake",
                       "GameRoot.onEnable", "GameRoot.start", "GameRoot.update", "GameRoot.lateUpdate"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndNothingLoads) {
    engine::LogCapture log;
    SceneManager::loadScene("Nowhere");
    // Only indexes 0 to 2 are registered.
    SceneManager::loadScene(7);
    // An unknown scene gives no operation object, so callers must check for null before using it.
    EXPECT_EQ(SceneManager::loadSceneAsync("Nowhere"), nullptr);
    runner.step();
    EXPECT_EQ(SceneManager::activeScene().name(), "");
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "\"Nowhere\" is not registered"));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "build index 7"));
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndWaitsForPermission) {
    auto op = SceneManager::loadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    op->setAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        runner.step();
        progress.push_back(op->progress());
    }
    // Progress grows by 0.3 a frame and stops at 0.9 while activation is withheld. The tolerance
    // allows for the rounding of float steps.
    EXPECT_THAT(progress, testing::Pointwise(testing::FloatNear(1e-6f), {0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene().name(), "");

    // Permission alone changes nothing until the next step, which switches the scene and brings
    // progress to 1.
    op->setAllowSceneActivation(true);
    runner.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(SceneManager::activeScene().name(), "Game");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsWithTheirChildren) {
    auto& holder = SceneObject::create("Holder");
    auto& child = SceneObject::create("Child", &holder.transform());
    SceneManager::dontDestroyOnLoad(child);  // keeps its root
    // Serves as the contrast: an ordinary root that the first load must destroy.
    Ref<SceneObject> plain(SceneObject::create("Plain"));
    SceneManager::loadScene("Lobby");
    runner.step();
    SceneManager::loadScene("Game");
    runner.step();
    EXPECT_FALSE(plain);
    // Finding the same child by its full path after two loads shows that both objects survived and
    // are still linked.
    EXPECT_EQ(SceneManager::find("Holder/Child"), &child);
    EXPECT_EQ(child.scene().name(), SceneManager::kKeptSceneName);
}

TEST_F(SceneManagerTest, FindByNamePathAndTagSeesActiveObjectsOnly) {
    auto& canvas = SceneObject::create("Canvas");
    auto& mask = SceneObject::create("GuideMask", &canvas.transform());
    auto& panel = SceneObject::create("Panel", &canvas.transform());
    auto& nested = SceneObject::create("GuideMask", &panel.transform());
    nested.setTag("BOSS");

    EXPECT_EQ(SceneManager::find("Canvas/GuideMask"), &mask);
    EXPECT_EQ(SceneManager::find("Panel/GuideMask"), &nested);   // a path may start below the roots
    EXPECT_EQ(SceneManager::find("/Panel/GuideMask"), nullptr);  // unless anchored
    EXPECT_EQ(SceneManager::find("/Canvas/Panel"), &panel);
    // Two objects share this name, and the one directly under Canvas is found before the one
    // inside Panel.
    EXPECT_EQ(SceneManager::find("GuideMask"), &mask);
    EXPECT_EQ(SceneManager::findWithTag("BOSS"), &nested);

    mask.setActive(false);
    EXPECT_EQ(SceneManager::find("Canvas/GuideMask"), nullptr);
    // The search passes over the inactive match and goes on to the next object with that name.
    EXPECT_EQ(SceneManager::find("GuideMask"), &nested);
    // The tagged object is itself still switched on, but it is hidden because its parent is
    // inactive.
    panel.setActive(false);
    EXPECT_EQ(SceneManager::findWithTag("BOSS"), nullptr);
    EXPECT_EQ(SceneManager::find("Missing"), nullptr);

    // With the panel active again, only the destroy can explain the empty result. No step is
    // needed, since destroyed objects drop out of searches at once.
    panel.setActive(true);
    engine::destroy(nested);
    EXPECT_TRUE(SceneManager::findGameObjectsWithTag("BOSS").empty());
}

TEST_F(SceneManagerTest, PrefabCopiesAreNamedCloneAndAwakeAfterTheirBuild) {
    // Its awake notes what is already in place when it runs: the final name and the body
    // reference.
    struct Boss : engine::Behaviour {
        Ref<SceneObject> body;
        std::string seenName;
        bool bodyBound = false;
        void awake() override {
            seenName = sceneObject().name();
            bodyBound = static_cast<bool>(body);
        }
    };
    engine::Prefabs::add("Boss/Boss3", [](engine::Transform* parent) -> SceneObject& {
        auto& root = SceneObject::create("Boss3", parent);
        auto& boss = root.addComponent<Boss>();
        // The body is bound after addComponent, so bodyBound is true only if awake waits until
        // this builder has finished.
        boss.body = SceneObject::create("body", &root.transform());
        return root;
    });
    auto& stage = SceneObject::create("Stage");
    // Takes sibling index 0, so the index of 1 expected below shows that the copy is added after
    // existing children.
    SceneObject::create("First", &stage.transform());

    Ref<SceneObject> copy = engine::Prefabs::instantiate("Boss/Boss3", &stage.transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Boss3(Clone)");
    EXPECT_EQ(copy->transform().siblingIndex(), 1);
    Boss* boss = copy->getComponent<Boss>();
    // The "(Clone)" suffix was already there when awake ran, so the renaming comes first.
    EXPECT_EQ(boss->seenName, "Boss3(Clone)");
    EXPECT_TRUE(boss->bodyBound);
    EXPECT_EQ(SceneManager::find("Boss3(Clone)"), copy.get());

    engine::LogCapture log;
    // An unknown prefab path gives an empty reference and an error that names the path.
    EXPECT_FALSE(engine::Prefabs::instantiate("Boss/Boss9"));
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "\"Boss/Boss9\""));
}

}  // namespace
