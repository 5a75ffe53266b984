/*
 * Checks that a follower takes over the hero's position at each step and keeps its last one once
 * the hero is gone.
 */
#include "core/state/FollowPlayer.h"

#include <gtest/gtest.h>

#include "tests/core/state/StateFakes.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

class FollowPlayerTest : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // The instance is static and points into this test's scene, so it is cleared before the
        // scene is torn down.
        IHeroManager::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(FollowPlayerTest, MovesToTheHeroEveryStepAndStaysWithoutOne) {
    auto& hero = testing::Spawn<testing::RecordingHeroManager>("HeroManager");
    IHeroManager::SetInstance(&hero);
    auto& follower = testing::Spawn<FollowPlayer>("Aura");
    hero.pos = {2, 3, -1};
    runner.step();
    EXPECT_EQ(follower.transform().position(), engine::Vec3(2, 3, -1));
    hero.pos = {4, 1, -1};
    runner.step();
    EXPECT_EQ(follower.transform().position(), engine::Vec3(4, 1, -1));

    // The test does not reset the instance, so the follower has to cope with a destroyed hero by
    // itself.
    engine::destroy(hero.sceneObject());
    runner.step();
    EXPECT_EQ(follower.transform().position(), engine::Vec3(4, 1, -1));
}

}  // namespace
}  // namespace game
