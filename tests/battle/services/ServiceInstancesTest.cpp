/*
 * Checks that the battle services' static Instance() lookups follow the life of the scene objects
 * behind them. Recording fakes are installed on named objects, looked up through their interfaces,
 * and destroyed to see the lookup turn null. Two further tests cover the hero manager's hold on
 * its hero and the boss factory's product. Application::reset around each test keeps objects from
 * leaking into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "tests/battle/fakes/BattleFakes.h"

using namespace game;
using namespace game::testing;

namespace {

class ServiceInstancesTest : public ::testing::Test {
protected:
    // Reset here too, so objects left by a test outside this fixture cannot make a service look
    // installed.
    void SetUp() override { engine::Application::reset(); }
    void TearDown() override { engine::Application::reset(); }
};

// Hands back the scene object instead of the fake, which gives the differing fake types one
// signature for the table and yields what destroy needs.
template <class Fake>
engine::SceneObject& Install(const char* name) {
    return InstallFake<Fake>(name).sceneObject();
}

}  // namespace

TEST_F(ServiceInstancesTest, AServiceIsReachableUntilItsObjectIsDestroyed) {
    const struct {
        const char* service;
        // The lambdas spell out their reference return type; without it the object would be
        // deduced by value.
        std::function<engine::SceneObject&()> install;
        std::function<bool()> reachable;
    } cases[] = {
        {"interface", []() -> engine::SceneObject& { return Install<RecordingBattleUI>("UIManager"); },
         [] { return IBattleUI::Instance() != nullptr; }},
        {"hero manager", []() -> engine::SceneObject& { return Install<RecordingBattleHeroManager>("HeroManager"); },
         [] { return IBattleHeroManager::Instance() != nullptr && IHeroManager::Instance() != nullptr; }},
        {"director", []() -> engine::SceneObject& { return Install<RecordingLevelManager>("LevelManager"); },
         [] { return ILevelManager::Instance() != nullptr; }},
        {"life cycle", []() -> engine::SceneObject& { return Install<RecordingGameManager>("GameManager"); },
         [] { return IGameManager::Instance() != nullptr; }},
        {"spawner", []() -> engine::SceneObject& { return Install<RecordingSpawner>("Spawner"); },
         [] { return ISpawner::Instance() != nullptr; }},
        {"boss factory", []() -> engine::SceneObject& { return Install<RecordingBossFactory>("BossFactory"); },
         [] { return IBossFactory::Instance() != nullptr; }},
        {"joystick", []() -> engine::SceneObject& { return Install<RecordingHeroJoystick>("Main Camera"); },
         [] { return IHeroJoystick::Instance() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        // Checked before the install, so the later success can only come from this case's object.
        EXPECT_FALSE(c.reachable());
        engine::SceneObject& object = c.install();
        EXPECT_TRUE(c.reachable());
        engine::destroy(object);
        EXPECT_FALSE(c.reachable()) << "a destroyed service is never reached";
    }
}

TEST_F(ServiceInstancesTest, TheHeroManagerLetsGoOfADestroyedHero) {
    auto& manager = InstallFake<RecordingBattleHeroManager>("HeroManager");
    auto& hero = engine::SceneObject::create("Hero5(Clone)").addComponent<RecordingHeroBase>();
    hero.id = 5;
    manager.heroBase = &hero;
    EXPECT_EQ(manager.CurHeroID(), 5);
    // Only the hero's object goes; the manager stays and is not told. Its reference must turn
    // empty by itself, and CurHeroID falls from 5 to 0 instead of reading a dead hero.
    engine::destroy(hero.sceneObject());
    EXPECT_FALSE(manager.heroBase);
    EXPECT_EQ(manager.CurHeroID(), 0);
}

TEST_F(ServiceInstancesTest, TheBossFactoryNamesItsObjectsAsTheInterfaceFindsThem) {
    auto& factory = InstallFake<RecordingBossFactory>("BossFactory");
    const engine::Ref<engine::SceneObject> boss = IBossFactory::Instance()->InsBoss(3);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->name(), "Boss3(Clone)");
    // Looked up by interface, although the component added is a RecordingBoss.
    IBossBehaviour* behaviour = boss->getComponent<IBossBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    behaviour->BeHit();
    behaviour->HitShield();
    // The boss keeps its own log, so hits on it must not show up among the factory's calls.
    EXPECT_EQ(factory.log.calls, std::vector<std::string>{"InsBoss(3)"});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(boss->getComponent<RecordingBoss>()->log.calls, (std::vector<std::string>{"BeHit()", "HitShield()"}));
}
