#pragma once
// Where sound goes: the sound card (SDL2_mixer) in the window, nowhere in
// headless runs and tests, where the null backend keeps a record instead.

#include <array>
#include <cstddef>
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
    Kind kind = Kind::Effect;
    std::string path;
    bool operator==(const AudioEvent&) const = default;
};

// Plays nothing; remembers the latest kKept things it was asked to play. The
// record is a ring of slots whose paths keep their room, so a long headless
// fight records its sounds without allocating.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kKept = 256;
    // Room each slot's path has from the start; a longer path grows its slot once.
    static constexpr std::size_t kPathRoom = 64;

    NullAudioBackend();

    bool playEffect(std::string_view path, float volume) override;
    bool playMusic(std::string_view path, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float) override {}
    void stopEffects() override;

    // The kept events, oldest first.
    std::vector<AudioEvent> events() const;
    void clear() { count_ = 0; }

private:
    void record(AudioEvent::Kind kind, std::string_view path);

    std::array<AudioEvent, kKept> ring_;
    std::size_t next_ = 0;   // the slot the next event goes to
    std::size_t count_ = 0;  // events kept, at most kKept
};

}  // namespace engine
