#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

AudioListener::AudioListener() {
    Audio::listenerAdded();
}

AudioListener::~AudioListener() {
    Audio::listenerRemoved();
}

void AudioListener::onEnable() {
    Audio::listenerEnabled(true);
}

void AudioListener::onDisable() {
    Audio::listenerEnabled(false);
}

}  // namespace engine
