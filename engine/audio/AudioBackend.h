#pragma once
// Where sound goes: the sound card (SDL2_mixer) in the window, nowhere in
// headless runs and tests, where the null backend keeps a record instead.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Volumes 0..1. False when the clip could not be played.
    virtual bool playEffect(std::string_view path, float volume) = 0;
    virtual bool playMusic(std::string_view path, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopEffects() = 0;
};

struct AudioEvent {
    enum class Kind { Effect, Music, StopMusic, StopEffects };
    Kind kind;
    std::string path;
    bool operator==(const AudioEvent&) const = default;
};

// Plays nothing; remembers what it was asked to play.
class NullAudioBackend final : public AudioBackend {
public:
    bool playEffect(std::string_view path, float volume) override;
    bool playMusic(std::string_view path, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float) override {}
    void stopEffects() override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
