#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/FakeTargets.h"

using namespace tweentest;
using engine::Ease;
using engine::TweenManager;
namespace tween = engine::tween;

TEST(TweenSmoke, Compiles) {
    FakeTransform t;
    tween::move(t, Vec3{1, 0, 0}, 1).setEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) TweenManager::instance().update(1 / 60.0f, 1 / 60.0f);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
}
