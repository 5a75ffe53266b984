// Skeletal clips and effects advance at the animation stage of the frame.

#include <gtest/gtest.h>

#include "engine/app/UiStages.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleEffect.h"
#include "engine/gfx/SkeletonAnimation.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/engine/app/EngineFixture.h"

namespace {

using engine::ParticleEffect;
using engine::SceneObject;
using engine::SkeletonAnimation;
using engine::SkeletonClip;
using engine::SkeletonData;

// Adds the UI stages to the fixture's loop before each test, so clips and effects move whenever
// the runner steps or advances. The base set-up runs first, as the stages are put on the loop it
// owns.
class AnimationTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::UiStages::install(runner.loop());
    }
};

TEST_F(AnimationTest, ClipsEndOnceOrEveryLoopAndCallBack) {
    SceneObject& boss = SceneObject::create("Boss");
    auto& spine = boss.addComponent<SkeletonAnimation>();
    // "Die" lasts 0.5 s and "Move" 0.25 s; the times and loop counts below follow from these two
    // lengths.
    spine.setSkeleton(SkeletonData::make(nullptr, {{"Die", 0.5f, nullptr}, {"Move", 0.25f, nullptr}}));

    int deaths = 0;
    auto die = spine.setAnimation(0, "Die", false);
    // Set on the returned entry before any time passes, so the end of this one playback can't be
    // missed.
    die->onComplete = [&](engine::TrackEntry&) { ++deaths; };
    runner.advance(0.45f);
    EXPECT_EQ(deaths, 0);
    // Total is now 1.45 s, nearly three lengths of "Die", yet a clip played without looping must
    // report its end just once.
    runner.advance(1);
    EXPECT_EQ(deaths, 1) << "a once-clip ends once and holds";
    EXPECT_EQ(spine.currentAnimation(), "Die");

    int loops = 0;
    // This callback sits on the component rather than on one entry, so it filters by clip name to
    // count only "Move".
    spine.onComplete = [&](engine::TrackEntry& e) { loops += e.animation == "Move"; };
    spine.setAnimation(0, "Move", true);
    // 1.0 s over a 0.25 s clip gives four completed loops.
    runner.advance(1.0f);
    EXPECT_EQ(loops, 4);

    // Paused fights stop clips on game time, not those on real time.
    engine::Time::setTimeScale(0);
    runner.advance(1);
    EXPECT_EQ(loops, 4);
    spine.setUseUnscaledTime(true);
    // With the time scale still 0, only unscaled time moves the clip: 0.5 s adds two loops to the
    // four already counted.
    runner.advance(0.5f);
    EXPECT_EQ(loops, 6);
}

TEST_F(AnimationTest, ACompletionMayStartTheNextClipAndAMissingClipStillEnds) {
    SceneObject& hero = SceneObject::create("Hero");
    auto& spine = hero.addComponent<SkeletonAnimation>();
    spine.setSkeleton(SkeletonData::make(nullptr, {{"Change", 0.2f, nullptr}, {"Idle", 1, nullptr}}));
    auto change = spine.setAnimation(0, "Change", false);
    // Replaces the clip on track 0 while the completion of that same track's entry is still
    // running, so the component has to cope with its current entry changing under it.
    change->onComplete = [&spine](engine::TrackEntry&) { spine.setAnimation(0, "Idle", true); };
    runner.advance(0.3f);
    EXPECT_EQ(spine.currentAnimation(), "Idle");

    engine::LogCapture log;
    bool ended = false;
    spine.setAnimation(0, "Skill9", false)->onComplete = [&](engine::TrackEntry&) { ended = true; };
    // The skeleton has no "Skill9". Asking for it twice shows that the log entry is written once
    // for the clip and not once per request.
    spine.setAnimation(0, "Skill9", false)->onComplete = [&](engine::TrackEntry&) { ended = true; };
    // A clip that isn't found runs for the default duration and then completes, so code waiting
    // for its end isn't left hanging.
    runner.advance(SkeletonData::kDefaultClipDuration + 0.1f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(log.entries().size(), 1u)
        << "reported once: " << (log.entries().empty() ? "" : log.entries()[0].message);

    // A destroyed figure calls nothing back.
    bool late = false;
    // "Change" needs only 0.2 s, so the full second below would have completed it had the object
    // lived.
    spine.setAnimation(0, "Change", false)->onComplete = [&](engine::TrackEntry&) { late = true; };
    engine::destroy(hero);
    runner.advance(1);
    EXPECT_FALSE(late);
}

TEST_F(AnimationTest, SkeletonDataComesFromJsonAndBadFilesAreRefused) {
    engine::LogCapture log;
    // "Die" gives no duration and must fall back to the default, while "Move" keeps its own 0.8 s.
    const auto data =
        SkeletonData::parse("Boss/Boss1", R"({"clips": {"Move": {"duration": 0.8}, "Die": {}}})");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->findClip("Move")->duration, 0.8f);
    EXPECT_FLOAT_EQ(data->findClip("Die")->duration, SkeletonData::kDefaultClipDuration);
    EXPECT_FALSE(data->findClip("Jump"));
    EXPECT_FALSE(SkeletonData::parse("Boss/Boss2", "{ not json"));
    EXPECT_TRUE(log.contains("Boss/Boss2"));
}

TEST_F(AnimationTest, EffectsPlayStopAndDestroyThemselvesWhenAsked) {
    SceneObject& fx = SceneObject::create("FX_Victory");
    auto& effect = fx.addComponent<ParticleEffect>();
    SceneObject& sparkle = SceneObject::create("sparkle", &fx.transform());
    auto& child = sparkle.addComponent<ParticleEffect>();
    // Must be set before the first step, because that step is when effects set to play on awake
    // start.
    child.setPlayOnAwake(false);
    runner.step();
    EXPECT_TRUE(effect.isPlaying()) << "plays on awake";
    EXPECT_FALSE(child.isPlaying());

    effect.play();
    EXPECT_TRUE(child.isPlaying()) << "playing an effect plays the ones below it";
    // Without an argument, stop ends playing but leaves the particles alive until kFadeSeconds
    // have passed.
    effect.stop();
    EXPECT_FALSE(child.isPlaying());
    EXPECT_TRUE(effect.isAlive()) << "its particles fade out";
    runner.advance(ParticleEffect::kFadeSeconds + 0.05f);
    EXPECT_FALSE(effect.isAlive());

    // The Ref turns false once the object is destroyed, which makes it the way to ask; fx and
    // effect must not be used after that point.
    const engine::Ref<SceneObject> ref(fx);
    effect.setAutoDestroy(true);
    effect.setDuration(0.5f);
    effect.play();
    runner.advance(0.4f);
    EXPECT_TRUE(ref);
    // 0.9 s in all, which is 0.4 s past the 0.5 s duration; the check before it, at 0.4 s, still
    // finds the object.
    runner.advance(0.5f);
    EXPECT_FALSE(ref) << "gone once played out";

    SceneObject& loop = SceneObject::create("Fx_Box");
    const engine::Ref<SceneObject> loopRef(loop);
    auto& looping = loop.addComponent<ParticleEffect>();
    looping.setLoop(true);
    looping.setAutoDestroy(true);
    // Auto-destroy waits for an effect to end, and a looping one doesn't end by itself, so three
    // seconds change nothing.
    runner.advance(3);
    EXPECT_TRUE(loop.activeSelf());
    EXPECT_TRUE(looping.isPlaying());
    // Passing true clears the particles too, so no fade has to pass and one step is enough for
    // auto-destroy.
    looping.stop(true);
    runner.step();
    EXPECT_FALSE(loopRef) << "stopped and cleared: destroyed";
}

}  // namespace
