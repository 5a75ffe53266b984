/*
 * Keeps the process-wide sound settings and forwards play and stop requests to the installed
 * backend. Effects and music follow different rules: an effect that may not be heard is dropped
 * before it reaches the backend, while music is passed on with a volume of 0. For that reason a
 * change of music volume, music mute or listeners pushes a freshly computed music volume to the
 * backend.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    float effectsVolume = 1;
    float musicVolume = 1;
    bool effectsMuted = false;
    bool musicMuted = false;
    int listeners = 0;
    int enabledListeners = 0;
};

// Audio is driven from the main thread only.
AudioState& state() {
    static AudioState s;
    return s;
}

float effectiveMusicVolume() {
    return state().musicMuted || Audio::listenerSilenced() ? 0.0f : state().musicVolume;
}

}  // namespace

// Music playing on the old backend is stopped and not restarted on the new one. A null argument is
// replaced, so the stored pointer stays set and the other methods use it unchecked.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = state();
    if (s.backend) s.backend->stopMusic();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& Audio::backend() {
    return *state().backend;
}

void Audio::playEffect(std::string_view path) {
    AudioState& s = state();
    if (s.effectsMuted || s.effectsVolume <= 0 || listenerSilenced()) return;
    s.backend->playEffect(path, s.effectsVolume);
}

void Audio::playMusic(std::string_view path, bool loop) {
    // Muted music still runs, silent, so unmuting brings it back in place.
    state().backend->playMusic(path, loop, effectiveMusicVolume());
}

void Audio::stopMusic() {
    state().backend->stopMusic();
}

void Audio::stopEffects() {
    state().backend->stopEffects();
}

void Audio::setEffectsVolume(float volume) {
    // Nothing is sent to the backend here; the value is read when the next effect starts.
    state().effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::setMusicVolume(float volume) {
    state().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    state().backend->setMusicVolume(effectiveMusicVolume());
}

float Audio::effectsVolume() {
    return state().effectsVolume;
}
float Audio::musicVolume() {
    return state().musicVolume;
}

void Audio::setEffectsMuted(bool muted) {
    state().effectsMuted = muted;
    if (muted) state().backend->stopEffects();
}

void Audio::setMusicMuted(bool muted) {
    state().musicMuted = muted;
    state().backend->setMusicVolume(effectiveMusicVolume());
}

bool Audio::effectsMuted() {
    return state().effectsMuted;
}
bool Audio::musicMuted() {
    return state().musicMuted;
}

bool Audio::listenerSilenced() {
    return state().listeners > 0 && state().enabledListeners == 0;
}

void Audio::countListeners(int listeners, int enabled) {
    // The backend is touched only when the silence flips. With one enabled listener, (0, -1)
    // leaves 1 listener and 0 enabled, so effects stop and music drops to 0; removing that
    // listener with (-1, 0) leaves no listeners, and the music volume returns.
    const bool wasSilenced = listenerSilenced();
    state().listeners += listeners;
    state().enabledListeners += enabled;
    if (wasSilenced == listenerSilenced()) return;
    if (listenerSilenced()) state().backend->stopEffects();
    state().backend->setMusicVolume(effectiveMusicVolume());
}

}  // namespace engine
