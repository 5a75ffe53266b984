/*
 * Runs the tween shortcuts against fake targets and reads the property back from the target. A
 * table covers the simple shortcuts: each row starts a tween from a known pose, steps the shared
 * TweenManager to the middle and the end, then starts it again to see that it can be found by its
 * target. Separate checks cover partial writes and the punch, which returns to where it began.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/FakeTargets.h"

using namespace tweentest;
using engine::Ease;
using engine::Tween;
using engine::TweenManager;
namespace tween = engine::tween;

namespace {

// A power of two, so float adds it without error: 32 steps are exactly half a second and 64
// exactly one.
constexpr float kStep = 1.0f / 64;

// Passes the same delta as scaled and unscaled time, so it drives both kinds of tween.
void run(int steps) {
    for (int i = 0; i < steps; ++i) TweenManager::instance().update(kStep, kStep);
}

}  // namespace

TEST(TweenShortcuts, EachPropertyMovesHalfwayThenToItsEndAndTargetsItsObject) {
    FakeTransform tr;
    FakeRect rect;
    FakeImage img;
    // start builds a new tween on every call, which lets the loop start the same row twice; read
    // fetches the one component that half and end refer to.
    struct Case {
        std::string name;
        engine::Object* target;
        std::function<Tween()> start;
        std::function<float()> read;
        float half, end;
    };
    // Starts: position 0, local (0, 5, 7), scale 1, euler 0, anchored 0, size 0,
    // colour (0.5, 0.25, 1, 1), fill 0.
    const Case cases[] = {
        {"move", &tr, [&] { return tween::move(tr, Vec3{2, 4, 0}, 1); }, [&] { return tr.position().y; }, 2, 4},
        {"moveLocal", &tr, [&] { return tween::moveLocal(tr, Vec3{0, 1, 7}, 1); },
         [&] { return tr.localPosition().y; }, 3, 1},
        {"moveLocalX", &tr, [&] { return tween::moveLocalX(tr, 8, 1); }, [&] { return tr.localPosition().x; }, 4, 8},
        {"moveLocalY", &tr, [&] { return tween::moveLocalY(tr, -300, 1); },
         [&] { return tr.localPosition().y; }, -147.5f, -300},
        {"scale", &tr, [&] { return tween::scale(tr, 3.0f, 1); }, [&] { return tr.localScale().z; }, 2, 3},
        {"rotate", &tr, [&] { return tween::rotate(tr, Vec3{0, 0, 720}, 1); },
         [&] { return tr.localEulerAngles().z; }, 360, 720},
        {"moveAnchored", &rect, [&] { return tween::moveAnchored(rect, Vec2{230, 0}, 1); },
         [&] { return rect.anchoredPosition().x; }, 115, 230},
        {"size", &rect, [&] { return tween::size(rect, Vec2{283, 238}, 1); }, [&] { return rect.sizeDelta().y; },
         119, 238},
        {"fill", &img, [&] { return tween::fill(img, 1, 1); }, [&] { return img.fillAmount(); }, 0.5f, 1},
        {"fade", &img, [&] { return tween::fade(img, 0, 1); }, [&] { return img.color().a; }, 0.5f, 0},
        {"color", &img, [&] { return tween::color(img, Color{1, 1, 1, 1}, 1); }, [&] { return img.color().r; },
         0.75f, 1},
    };
    for (const Case& c : cases) {
        // The rows share three objects, so the start pose is put back before each one; otherwise a
        // row would start where an earlier one ended.
        tr.setPosition({});
        tr.setLocalPosition(Vec3{0, 5, 7});
        tr.setLocalScale(Vec3::one());
        tr.setLocalEulerAngles({});
        rect.setAnchoredPosition({});
        rect.setSizeDelta({});
        img.setFillAmount(0);
        img.setColor(Color{0.5f, 0.25f, 1, 1});
        // Linear makes the middle the plain mean of start and end: moveLocalY from 5 to -300
        // passes (5 - 300) / 2 = -147.5.
        Tween t = c.start().setEase(Ease::Linear);
        run(32);
        EXPECT_FLOAT_EQ(c.read(), c.half) << c.name;
        run(32);
        EXPECT_FLOAT_EQ(c.read(), c.end) << c.name;
        EXPECT_FALSE(t.isActive()) << c.name;

        c.start();
        // A count of 1 shows that the tween is registered under its object and that the finished
        // one from the first half of the row is no longer counted.
        EXPECT_EQ(TweenManager::instance().killTarget(*c.target), 1) << c.name;
    }
    // The single-axis and alpha tweens leave the other parts free to change.
    tr.setLocalPosition(Vec3{0, 5, 7});
    tween::moveLocalX(tr, 8, 1).setEase(Ease::Linear);
    run(32);
    // Changes y and z in mid-flight. The end result (8, 9, 1) holds only if the tween writes x and
    // keeps whatever the other two are at that moment.
    tr.setLocalPosition(Vec3{tr.localPosition().x, 9, 1});
    run(32);
    EXPECT_EQ(tr.localPosition(), (Vec3{8, 9, 1}));
    img.setColor(Color{0.5f, 0.25f, 1, 1});
    // Keeps the default ease, as only the end value is checked here.
    tween::fade(img, 0, 1);
    run(64);
    EXPECT_EQ(img.color(), (Color{0.5f, 0.25f, 1, 0}));
}

TEST(TweenShortcuts, PunchScaleSwingsOutAndBackAndEndsAtItsStart) {
    FakeTransform button;
    button.setLocalScale(Vec3{2, 2, 2});
    bool done = false;
    tween::punchScale(button, Vec3{0.1f, 0.1f, 0.1f}, 0.5f, 1, 1)
        .setEase(Ease::Linear)
        .setUnscaled()
        .onComplete([&] { done = true; });
    float top = 2, bottom = 2;
    for (int i = 0; i < 31; ++i) {
        // Scaled time stands still, so the punch moves just because it is set to unscaled.
        TweenManager::instance().update(0, kStep);
        top = std::max(top, button.localScale().x);
        bottom = std::min(bottom, button.localScale().x);
    }
    EXPECT_FALSE(done);
    // Out by the full 0.1 to 2.1, then back past the start by half of it to 1.95. The loop stops
    // after 31 steps, one short of the 0.5 s duration.
    EXPECT_FLOAT_EQ(top, 2.1f);
    EXPECT_FLOAT_EQ(bottom, 1.95f) << "the back swing is half as deep";
    // The 32nd step reaches 0.5 s, where the scale must be back at its start and the completion
    // callback must have run.
    TweenManager::instance().update(0, kStep);
    EXPECT_TRUE(done);
    EXPECT_EQ(button.localScale(), (Vec3{2, 2, 2}));
}
