/*
 * Plays effects and music through SDL2_mixer from bytes the resource layer supplies. Effects are
 * loaded on first use and kept by path until the backend is destroyed, whereas one music track is
 * held at a time and replaced on each play. The audio subsystem is opened in open() and closed in
 * the destructor, so an instance exists only while the device is open.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 16;
// The empty extension comes first, so a path that already names a file is taken as it stands.
constexpr std::array<std::string_view, 4> kExtensions{"", ".wav", ".ogg", ".mp3"};

// Maps 0..1 to the mixer's integer scale, where the maximum is 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::optional<std::string> findSoundFile(std::string_view path) {
    for (std::string_view ext : kExtensions) {
        std::string file = std::string(path) + std::string(ext);
        if (Resources::exists(file)) return file;
    }
    return std::nullopt;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Log::warning(std::string("no audio device: ") + Mix_GetError());
        // Undoes the successful subsystem start, since no object will exist whose destructor could
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixingChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback is halted first, then the sounds are freed, and the device is closed last; freeing
    // must happen while the mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk(std::string_view path) {
    const std::string key(path);
    // A failed load is stored too, as nullptr, so a missing sound is searched for and logged once
    // and not on each play.
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = nullptr;
    if (const auto file = findSoundFile(path)) {
        if (const auto bytes = Resources::loadBytes(*file)) {
            // The final 1 makes the mixer close the SDL_RWops. The loaded chunk holds its own
            // samples, so the file's bytes may go away at the end of this block.
            loaded = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        }
    }
    if (!loaded) Log::error("sound missing or unreadable: " + key);
    chunks_.emplace(key, loaded);
    return loaded;
}

bool MixerAudioBackend::playEffect(std::string_view path, float volume) {
    Mix_Chunk* c = chunk(path);
    if (!c) return false;
    // The volume belongs to the shared chunk, so it is set again before each play.
    Mix_VolumeChunk(c, mixVolume(volume));
    // All channels busy is not an error worth a line: the effect is skipped.
    return Mix_PlayChannel(-1, c, 0) >= 0;
}

bool MixerAudioBackend::playMusic(std::string_view path, bool loop, float volume) {
    // The old track must be released before musicBytes_ is replaced below, because it reads from
    // that buffer. This also means a failed call leaves no music playing.
    stopMusic();
    const auto file = findSoundFile(path);
    auto bytes = file ? Resources::loadBytes(*file) : std::nullopt;
    if (!bytes) {
        Log::error("music missing: " + std::string(path));
        return false;
    }
    musicBytes_ = std::move(*bytes);
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
    if (!music_) {
        Log::error("music unreadable: " + *file + ": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixVolume(volume));
    // A count of -1 repeats without end; 1 plays the track once.
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
    // Free the track before clearing the bytes it streams from. Resetting the pointer lets a
    // second stop pass harmlessly.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

void MixerAudioBackend::stopEffects() {
    Mix_HaltChannel(-1);
}

}  // namespace engine
