/*
 * Drives a SoundManager under the engine's test runner and checks which clip paths it requests,
 * when repeats are held back and what it logs for bad data. Most tests read the requests from a
 * recording AudioOut installed in SetUp, while the last one removes it to follow requests into the
 * engine's audio backend. Cool-downs are stepped by advancing the runner. The audio output and the
 * sound table are static state, so TearDown clears both.
 */
#include "core/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/data/BattleTables.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "tests/core/audio/RecordingAudioOut.h"
#include "tests/core/audio/SoundTable.h"
#include "tests/engine/app/EngineFixture.h"

namespace game {
namespace {

class SoundManagerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests expect 11, 14 and 40 to be throttled and 32 to be plain; 99 is left out to
        // serve as an unknown id.
        testing::FillSoundTable({11, 14, 32, 40}, "sfx");
        AudioOut::SetInstance(out);
        manager = &engine::SceneObject::create("SoundManager").addComponent<SoundManager>();
        // PlayBGM indexes this list, so the order has to match the music constants. With four
        // entries, 4 is the first index past the end.
        manager->bgmClips = {"Music/battle", "Music/boss", "Music/lobby", "Music/treasure"};
    }
    void TearDown() override {
        AudioOut::SetInstance(nullptr);
        static_sfx_table::Tables.reset();
        EngineFixture::TearDown();
    }

    int Played(const std::string& clip) const {
        return static_cast<int>(std::count(out->effects.begin(), out->effects.end(), clip));
    }

    std::shared_ptr<testing::RecordingAudioOut> out = std::make_shared<testing::RecordingAudioOut>();
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, CreationSetsTheInstance) {
    EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundManagerTest, FrequentSoundsAtMostOncePerCoolDown) {
    manager->PlaySE(14);
    runner.advance(0.05f);
    manager->PlaySE(14);
    runner.advance(0.05f);
    manager->PlaySE(14);
    // The repeats at 0.05 s and 0.10 s are dropped, not queued for later.
    EXPECT_EQ(Played("Sounds/sfx14"), 1);

    runner.advance(0.15f);  // 0.25 s after the first
    manager->PlaySE(14);
    EXPECT_EQ(Played("Sounds/sfx14"), 2);
}

TEST_F(SoundManagerTest, EachThrottledSoundHasItsOwnCoolDown) {
    // The second round comes with no time passed, so it is blocked, while the first shows that 11
    // does not hold back 14 or 40.
    for (int id : {11, 14, 40, 11, 14, 40}) manager->PlaySE(id);
    EXPECT_EQ(Played("Sounds/sfx11"), 1);
    EXPECT_EQ(Played("Sounds/sfx14"), 1);
    EXPECT_EQ(Played("Sounds/sfx40"), 1);
    EXPECT_FLOAT_EQ(manager->expSoundCD, SoundManager::kThrottleSeconds);

    runner.advance(0.21f);
    // An exact comparison: the cool-downs must stop at zero, as any overshoot left below it would
    // make the sum negative.
    EXPECT_EQ(manager->expSoundCD + manager->enemyHitSoundCD + manager->monsterBeSpecialSoundCD, 0.0f);
}

TEST_F(SoundManagerTest, OtherSoundsAreNeverThrottled) {
    manager->PlaySE(32);
    manager->PlaySE(32);
    EXPECT_EQ(Played("Sounds/sfx32"), 2);
}

TEST_F(SoundManagerTest, APausedFightKeepsABlockedSoundBlocked) {
    manager->PlaySE(11);
    engine::Time::setTimeScale(0);
    // A full second passes at time scale 0 without shortening the cool-down, which therefore
    // follows scaled time.
    runner.advance(1.0f);
    manager->PlaySE(11);
    EXPECT_EQ(Played("Sounds/sfx11"), 1);

    engine::Time::setTimeScale(1);
    runner.advance(0.21f);
    manager->PlaySE(11);
    EXPECT_EQ(Played("Sounds/sfx11"), 2);
}

TEST_F(SoundManagerTest, MusicByIndexReplacesTheTrack) {
    manager->PlayBGM(SoundManager::kBossMusic);
    manager->PlayBGM(SoundManager::kBattleMusic);
    EXPECT_EQ(out->music, (std::vector<std::string>{"Music/boss", "Music/battle"}));
}

TEST_F(SoundManagerTest, DataErrorsAreLoggedAndPlayNothing) {
    engine::LogCapture log;
    manager->PlaySE(99);
    EXPECT_TRUE(out->effects.empty());
    EXPECT_TRUE(log.contains("static_sfx_table"));

    manager->PlayBGM(4);
    manager->PlayBGM(-1);
    EXPECT_TRUE(out->music.empty());
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "no music track 4"));

    // The recorder still notes a missing clip but returns false, and that result is what leads to
    // the warning.
    out->missing.insert("Sounds/sfx32");
    manager->PlaySE(32);
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Warning, "cannot play Sounds/sfx32"));
}

TEST_F(SoundManagerTest, ByDefaultSoundsGoToTheEngineAudio) {
    AudioOut::SetInstance(nullptr);
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // Taken before the move, since the pointer is empty afterwards. The reference must not be used
    // once the backend is replaced at the end.
    engine::NullAudioBackend& heard = *backend;
    engine::Audio::setBackend(std::move(backend));
    manager->PlayBGM(SoundManager::kLobbyMusic);
    manager->PlaySE(32);
    ASSERT_EQ(heard.events().size(), 2u);
    EXPECT_EQ(heard.events()[0], (engine::AudioEvent{engine::AudioEvent::Kind::Music, "Music/lobby"}));
    EXPECT_EQ(heard.events()[1], (engine::AudioEvent{engine::AudioEvent::Kind::Effect, "Sounds/sfx32"}));
    engine::Audio::setBackend(nullptr);
}

}  // namespace
}  // namespace game
