#pragma once
// Where the sound manager's music and effects go: the engine's audio unless
// something else is installed (tests install a recording one).

#include <memory>
#include <string_view>

namespace game {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Replaces the current track with this clip. False when it cannot play.
    virtual bool PlayMusic(std::string_view clipPath) = 0;
    // Plays the clip once over whatever plays. False when it cannot play.
    virtual bool PlayOneShot(std::string_view clipPath) = 0;

    static AudioOut& Instance();
    // nullptr puts the engine's output back.
    static void SetInstance(std::shared_ptr<AudioOut> out);
};

}  // namespace game
