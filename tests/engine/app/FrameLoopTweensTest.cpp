/*
 * Runs tweens through the real frame loop to check which clock drives them and what ends them. One
 * test goes through three phases on the same two objects, so their order matters: first with game
 * time frozen, then with an object destroyed halfway, last with an engine reset.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
namespace tween = engine::tween;

class FrameLoopTweens : public enginetest::EngineFixture {};

TEST_F(FrameLoopTweens, LoopDrivesBothClocksAndTweensDieWithTheirObject) {
    SceneObject& game = SceneObject::create("Game");
    SceneObject& popup = SceneObject::create("Popup");
    engine::Time::setTimeScale(0);
    tween::scale(game.transform(), 2.0f, 0.5f);
    bool popped = false;
    // With the time scale at 0 this tween can only finish on the unscaled clock, while the one on
    // game has to stay at its starting scale.
    tween::scale(popup.transform(), 2.0f, 0.5f).setUnscaled().onComplete([&] { popped = true; });
    runner.advance(0.5f);
    EXPECT_TRUE(popped);
    EXPECT_EQ(popup.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(game.transform().localScale(), Vec3::one());

    engine::Time::setTimeScale(1);
    bool ended = false;
    engine::Tween move = tween::move(game.transform(), Vec3{1, 0, 0}, 1.0f).onComplete([&] { ended = true; });
    runner.step();
    // Destroyed after one step of a 1 s move. The following second would have completed the tween,
    // so ended staying false shows it was dropped without its callback.
    engine::destroy(game);
    runner.advance(1.0f);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(ended);

    // Lasts 5 s, so it is still running when the reset has to clear it.
    tween::scale(popup.transform(), 1.0f, 5.0f);
    engine::Application::reset();
    EXPECT_EQ(engine::TweenManager::instance().activeCount(), 0);
}

}  // namespace
