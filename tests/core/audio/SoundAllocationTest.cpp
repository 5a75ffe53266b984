// A warm fight's sounds must not touch the heap: throttled and plain effects,
// long clip paths, through the engine's audio to the recording null backend.

#include <gtest/gtest.h>

#include <memory>

#include "core/audio/AudioOut.h"
#include "core/audio/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/testing/alloc/AllocationCounter.h"
#include "tests/core/audio/SoundTable.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

class SoundAllocationTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Past the short-string size, so every path would need a heap block.
        testing::FillSoundTable({SoundManager::kExpSound, SoundManager::kEnemyHitSound, 32},
                                "se_a_rather_long_clip_name_");
        AudioOut::SetInstance(nullptr);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        heard = backend.get();
        engine::Audio::setBackend(std::move(backend));
        manager = &engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
    }
    void TearDown() override {
        engine::Audio::setBackend(nullptr);
        static_sfx_table::Tables.reset();
        EngineFixture::TearDown();
    }

    // A frame of a busy fight: hits, gems and a plain effect.
    void NoisyFrame() {
        for (const int id :
             {SoundManager::kEnemyHitSound, SoundManager::kExpSound, 32, SoundManager::kEnemyHitSound})
            manager->PlaySE(id);
        runner.advance(1 / 60.0f);
    }

    SoundManager* manager = nullptr;
    engine::NullAudioBackend* heard = nullptr;
};

TEST_F(SoundAllocationTest, WarmSoundsAllocateNothing) {
    // Warm-up: every path built, the throttle timers recycled.
    for (int frame = 0; frame < 30; ++frame) NoisyFrame();
    engine::testing::AllocationCounter::start();
    // Long enough for the record to wrap round.
    constexpr int kFrames = 2 * static_cast<int>(engine::NullAudioBackend::kKept);
    for (int frame = 0; frame < kFrames; ++frame) NoisyFrame();
    EXPECT_EQ(engine::testing::AllocationCounter::stop(), 0u);

    const auto events = heard->events();
    ASSERT_EQ(events.size(), engine::NullAudioBackend::kKept) << "the record keeps the latest";
    EXPECT_EQ(events.back().path, "Sounds/se_a_rather_long_clip_name_32");
}

}  // namespace
}  // namespace game
