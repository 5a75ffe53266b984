#include "core/audio/AudioOut.h"

namespace game {
namespace {

class SilentAudioOut final : public AudioOut {
public:
    bool PlayMusic(std::string_view) override { return true; }
    bool PlayOneShot(std::string_view) override { return true; }
};

std::shared_ptr<AudioOut>& Current() {
    static std::shared_ptr<AudioOut> out = std::make_shared<SilentAudioOut>();
    return out;
}

}  // namespace

AudioOut& AudioOut::Instance() { return *Current(); }

void AudioOut::SetInstance(std::shared_ptr<AudioOut> out) {
    Current() = out ? std::move(out) : std::make_shared<SilentAudioOut>();
}

}  // namespace game
