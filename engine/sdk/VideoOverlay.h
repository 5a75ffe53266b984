#pragma once
// The window's stand-in for an ad: a screen over everything that counts down
// a few seconds of real time (the game may be paused beneath) with a Skip
// button. Watched to the end it reports the video as watched; Skip reports it
// skipped. Setting ads.standin.videoSeconds gives its length (default 5).

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/AdMediation.h"

namespace engine {

class Text;

class VideoOverlay : public Behaviour {
public:
    static constexpr int kDefaultSeconds = 5;
    static constexpr int kSortingOrder = 30000;  // above every screen of the game

    // Builds the overlay (kept across scenes) and starts it.
    static VideoOverlay& open(const std::string& unit, bool rewarded, float seconds,
                              std::function<void(bool watched)> done);

    void skip() { finish(false); }
    float remaining() const { return remaining_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    void finish(bool watched);
    void showRemaining();

    std::function<void(bool)> done_;
    float remaining_ = 0;
    Ref<Text> countdown_;
};

// The presenter that the window installs into the ad stand-in.
class VideoOverlayPresenter : public AdPresenter {
public:
    void present(const std::string& unit, bool rewarded, std::function<void(bool watched)> done) override;
};

}  // namespace engine
