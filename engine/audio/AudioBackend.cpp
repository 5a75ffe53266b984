#include "engine/audio/AudioBackend.h"

namespace engine {

bool NullAudioBackend::playEffect(std::string_view path, float) {
    events_.push_back({AudioEvent::Kind::Effect, std::string(path)});
    return true;
}

bool NullAudioBackend::playMusic(std::string_view path, bool, float) {
    events_.push_back({AudioEvent::Kind::Music, std::string(path)});
    return true;
}

void NullAudioBackend::stopMusic() {
    events_.push_back({AudioEvent::Kind::StopMusic, {}});
}

void NullAudioBackend::stopEffects() {
    events_.push_back({AudioEvent::Kind::StopEffects, {}});
}

}  // namespace engine
