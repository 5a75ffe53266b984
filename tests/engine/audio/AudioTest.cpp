/*
 * Checks the audio front end against a backend that records instead of playing, and the mixer
 * backend on SDL's dummy device. The front end is global: the fixtures hand it a NullAudioBackend,
 * read the events through a raw pointer and take the backend away at the end. Mute, volume and
 * listener state decide in the front end whether an effect gets through to the recorder. The mixer
 * test leaves the front end out and calls the backend directly, with a temporary folder as
 * resource root.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"
#include "tests/engine/app/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move. Audio owns the backend afterwards, so the pointer is good until
        // TearDown replaces it.
        null_ = backend.get();
        Audio::setBackend(std::move(backend));
        // These settings belong to Audio, not to the backend, and one test leaves the effects
        // volume at 0, so each test starts by setting them.
        Audio::setEffectsMuted(false);
        Audio::setMusicMuted(false);
        Audio::setEffectsVolume(1);
        Audio::setMusicVolume(1);
    }
    void TearDown() override { Audio::setBackend(nullptr); }

    NullAudioBackend* null_ = nullptr;
};

TEST_F(AudioTest, NullBackendRecordsAndMutesSilenceEffects) {
    Audio::playEffect("Sounds/32");
    Audio::playMusic("Sounds/bgm2");
    Audio::setEffectsMuted(true);
    Audio::playEffect("Sounds/33");
    Audio::setEffectsMuted(false);
    Audio::setEffectsVolume(0);
    Audio::playEffect("Sounds/45");
    Audio::stopMusic();
    using K = AudioEvent::Kind;
    // 33 was played while muted and 45 at volume 0, so neither is recorded. Muting records a
    // StopEffects of its own; unmuting records nothing.
    const std::vector<AudioEvent> expected = {
        {K::Effect, "Sounds/32"}, {K::Music, "Sounds/bgm2"}, {K::StopEffects, ""}, {K::StopMusic, ""}};
    EXPECT_EQ(null_->events(), expected);
}

TEST_F(AudioTest, NullBackendKeepsTheLatestEventsOldestFirst) {
    constexpr std::size_t kPlayed = NullAudioBackend::kKept + 3;
    for (std::size_t i = 0; i < kPlayed; ++i) Audio::playEffect("Sounds/" + std::to_string(i));
    const std::vector<AudioEvent> kept = null_->events();
    ASSERT_EQ(kept.size(), NullAudioBackend::kKept);
    // Three more than fit were played, so 0, 1 and 2 have dropped out and 3 is the oldest left.
    EXPECT_EQ(kept.front().path, "Sounds/3");
    EXPECT_EQ(kept.back().path, "Sounds/" + std::to_string(kPlayed - 1));

    null_->clear();
    Audio::stopMusic();
    EXPECT_EQ(null_->events(), (std::vector<AudioEvent>{{AudioEvent::Kind::StopMusic, ""}}));
}

class AudioListenerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<NullAudioBackend>();
        null_ = backend.get();
        Audio::setBackend(std::move(backend));
        Audio::setEffectsMuted(false);
        Audio::setEffectsVolume(1);
    }
    void TearDown() override {
        // The engine goes first, while the backend is still installed, so whatever listeners do on
        // their way out meets a live backend.
        EngineFixture::TearDown();
        Audio::setBackend(nullptr);
    }

    NullAudioBackend* null_ = nullptr;
};

TEST_F(AudioListenerTest, SwitchingTheCamerasListenerOffSilencesEffectsUntilItIsOnAgain) {
    SceneObject& camera = SceneObject::create("Main Camera");
    auto& listener = camera.addComponent<AudioListener>();
    Audio::playEffect("Sounds/1");
    listener.setEnabled(false);
    EXPECT_TRUE(Audio::listenerSilenced());
    Audio::playEffect("Sounds/2");
    listener.setEnabled(true);
    Audio::playEffect("Sounds/3");
    // Switching the whole object off has to act like disabling the component: running effects stop
    // and Sounds/4 is not played.
    camera.setActive(false);
    Audio::playEffect("Sounds/4");
    camera.setActive(true);
    using K = AudioEvent::Kind;
    const std::vector<AudioEvent> expected = {
        {K::Effect, "Sounds/1"}, {K::StopEffects, ""}, {K::Effect, "Sounds/3"}, {K::StopEffects, ""}};
    EXPECT_EQ(null_->events(), expected);
    engine::destroy(camera);
    // The destroy is carried out in this step. With no listener left at all, sound is on again.
    runner.step();
    EXPECT_FALSE(Audio::listenerSilenced()) << "a scene without listeners hears everything";

    SceneObject& hidden = SceneObject::create("Hidden Camera");
    // Switched off before the component is added, so the listener is not enabled at any point. It
    // silences effects all the same: having listeners with none enabled differs from having none.
    hidden.setActive(false);
    hidden.addComponent<AudioListener>();
    EXPECT_TRUE(Audio::listenerSilenced()) << "a listener made switched off";
}

// Writes a short mono 16-bit WAV.
void writeWav(const fs::path& file) {
    constexpr std::uint32_t kRate = 22050;
    // 2205 samples at 22050 a second last 0.1 s.
    constexpr std::uint32_t kSamples = 2205;
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV fields are little-endian, so this needs a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 4410 of
    // samples.
    u32(36 + kSamples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(kSamples * 2);
    // A sawtooth from 0 to 49 * 400 = 19600, which stays within a signed 16-bit sample.
    for (std::uint32_t i = 0; i < kSamples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 400));
}

TEST(MixerAudioBackend, PlaysClipsByPathOnTheDummyDevice) {
    // Has to be set before the mixer opens, since SDL reads it when audio starts. It lets the test
    // run on a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::temp_directory_path() / "audio_test_assets";
    fs::create_directories(dir / "Sounds");
    writeWav(dir / "Sounds" / "32.wav");
    const fs::path previous = Resources::root();
    Resources::setRoot(dir);
    {
        // The block ends the mixer's life before the root is put back and the folder with its clip
        // is deleted.
        auto mixer = MixerAudioBackend::open();
        ASSERT_TRUE(mixer) << SDL_GetError();
        EXPECT_EQ(findSoundFile("Sounds/32"), "Sounds/32.wav");
        EXPECT_TRUE(mixer->playEffect("Sounds/32", 1));
        EXPECT_TRUE(mixer->playMusic("Sounds/32", true, 0.5f));
        LogCapture log;
        EXPECT_FALSE(mixer->playEffect("Sounds/99", 1));
        EXPECT_FALSE(mixer->playEffect("Sounds/99", 1));
        // Two failed plays of the same path leave one line. The count is taken before the missing
        // music clip is tried, which could add its own.
        EXPECT_EQ(log.entries().size(), 1u) << "a missing clip is reported once";
        EXPECT_FALSE(mixer->playMusic("Sounds/none", true, 1));
    }
    Resources::setRoot(previous);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
