/*
 * Checks the ease functions as plain maths at fixed points, then lets a custom curve drive a tween
 * through the shared TweenManager. The tween is stepped by hand, so its value depends on the curve
 * and the step count, not on real time.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::EaseCurve;
using engine::applyEase;

TEST(Ease, BuiltInsRunFromZeroToOneWithTheirShapes) {
    for (const Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::OutQuart, Ease::OutBack, Ease::InBack}) {
        EXPECT_NEAR(applyEase(e, 0), 0, 1e-6f);
        EXPECT_NEAR(applyEase(e, 1), 1, 1e-6f);
        EXPECT_NEAR(applyEase(e, 2), 1, 1e-6f) << "progress is clamped";
    }
    // Halfway, these give 1 - 0.5^n for n = 2, 3 and 4, so a higher power lies closer to the end.
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(applyEase(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuart, 0.5f), 0.9375f);
    float top = 0, bottom = 0;
    for (int i = 0; i <= 100; ++i) {
        top = std::max(top, applyEase(Ease::OutBack, i / 100.0f));
        bottom = std::min(bottom, applyEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_NEAR(top, 1.1f, 0.01f) << "OutBack overshoots by about ten per cent";
    EXPECT_NEAR(bottom, -0.1f, 0.01f);
}

TEST(Ease, CustomCurveFromKeysOrFunctionDrivesATween) {
    // Straight line through the keys (tangents equal to the slope), then a hold.
    const EaseCurve keys = EaseCurve::fromKeys({{1, 1, 0, 0}, {0, 0, 2, 2}, {0.5f, 1, 2, 0}});
    EXPECT_FLOAT_EQ(keys.evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(keys.evaluate(0.75f), 1);
    EXPECT_FLOAT_EQ(keys.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(keys.evaluate(3), 1);

    float v = 0;
    engine::tween::to([&] { return v; }, [&](float x) { v = x; }, 100.0f, 1.0f)
        .setEase(EaseCurve::fromFunction([](float t) { return t * t; }));
    // 32 steps of 1/64 s bring the one-second tween to t = 0.5; squared that is 0.25, so v is 25
    // of 100.
    for (int i = 0; i < 32; ++i) engine::TweenManager::instance().update(1.0f / 64, 1.0f / 64);
    EXPECT_FLOAT_EQ(v, 25);
    // The tween is still half way and its lambdas refer to the local v, so it must leave the
    // shared manager before v goes out of scope.
    engine::TweenManager::instance().killAll();
}
