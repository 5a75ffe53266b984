#include "core/audio/AudioOut.h"

#include "engine/audio/Audio.h"

namespace game {
namespace {

// The engine's audio output, with the player's volumes; it logs clips it cannot load.
class EngineAudioOut final : public AudioOut {
public:
    bool PlayMusic(std::string_view clipPath) override {
        engine::Audio::playMusic(clipPath);
        return true;
    }
    bool PlayOneShot(std::string_view clipPath) override {
        engine::Audio::playEffect(clipPath);
        return true;
    }
};

std::shared_ptr<AudioOut>& Current() {
    static std::shared_ptr<AudioOut> out = std::make_shared<EngineAudioOut>();
    return out;
}

}  // namespace

AudioOut& AudioOut::Instance() {
    return *Current();
}

void AudioOut::SetInstance(std::shared_ptr<AudioOut> out) {
    Current() = out ? std::move(out) : std::make_shared<EngineAudioOut>();
}

}  // namespace game
