#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

// Counted as on from the start, so adding a listener never silences the
// sounds in between; awake corrects it for a listener made switched off.
AudioListener::AudioListener() : counted_(true) {
    Audio::countListeners(1, 1);
}

AudioListener::~AudioListener() {
    Audio::countListeners(-1, counted_ ? -1 : 0);
}

void AudioListener::awake() {
    if (!isActiveAndEnabled()) onDisable();
}

void AudioListener::onEnable() {
    if (counted_) return;
    counted_ = true;
    Audio::countListeners(0, 1);
}

void AudioListener::onDisable() {
    if (!counted_) return;
    counted_ = false;
    Audio::countListeners(0, -1);
}

}  // namespace engine
