#pragma once
// Sound through SDL2_mixer. Clips are read by resource path ("Sounds/32"
// finds "Sounds/32.wav" or ".ogg") and decoded once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // nullptr (logged) when no audio device opens.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    bool playEffect(std::string_view path, float volume) override;
    bool playMusic(std::string_view path, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void stopEffects() override;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunk(std::string_view path);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    // The playing track streams from these bytes, so they outlive it.
    std::vector<std::uint8_t> musicBytes_;
};

// The first of the path, path.wav, path.ogg, path.mp3 that exists.
std::optional<std::string> findSoundFile(std::string_view path);

}  // namespace engine
