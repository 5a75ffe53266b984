#pragma once
// Records what the sound manager asks to play.

#include <set>
#include <string>
#include <vector>

#include "core/audio/AudioOut.h"

namespace game::testing {

class RecordingAudioOut : public AudioOut {
public:
    bool PlayMusic(std::string_view clipPath) override {
        music.emplace_back(clipPath);
        return !missing.contains(std::string(clipPath));
    }
    bool PlayOneShot(std::string_view clipPath) override {
        effects.emplace_back(clipPath);
        return !missing.contains(std::string(clipPath));
    }

    std::vector<std::string> music;
    std::vector<std::string> effects;
    std::set<std::string> missing;  // clips that cannot play
};

}  // namespace game::testing
