#pragma once
// The game's one audio output. Headless runs start with the null backend; the
// window installs the mixer. Volumes and mutes are the player's settings and
// apply whatever the backend.

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    // Takes the backend; nullptr puts the null backend back.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();

    static void playEffect(std::string_view path);
    static void playMusic(std::string_view path, bool loop = true);
    static void stopMusic();
    static void stopEffects();

    static void setEffectsVolume(float volume);
    static void setMusicVolume(float volume);
    static float effectsVolume();
    static float musicVolume();
    static void setEffectsMuted(bool muted);
    static void setMusicMuted(bool muted);
    static bool effectsMuted();
    static bool musicMuted();

    // True while listeners exist and none is on (see AudioListener).
    static bool listenerSilenced();

private:
    friend class AudioListener;
    // Counts listeners in and out (deltas of all and of enabled ones) and
    // applies the silence when it changes.
    static void countListeners(int listeners, int enabled);
};

}  // namespace engine
