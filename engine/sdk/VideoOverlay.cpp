/*
 * Builds a full-screen substitute for an ad out of widgets and runs it down to one watched or
 * skipped report. The presenter reads the length from the settings and opens the overlay, then
 * each update takes off the frame's unscaled time until none is left. Time running out, the Skip
 * button and a teardown from outside all end in finish, which hands the result to the callback at
 * most once.
 */
#include "engine/sdk/VideoOverlay.h"

#include <cmath>

#include "engine/res/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

namespace w = widgets;

constexpr Color kShade{0, 0, 0, 0.92f};
constexpr Color kScreen{0.16f, 0.18f, 0.26f, 1};
constexpr Color kSkip{0.35f, 0.35f, 0.40f, 1};
constexpr int kTitleSize = 64;
constexpr int kCountdownSize = 120;
constexpr int kButtonSize = 48;

}  // namespace

VideoOverlay& VideoOverlay::open(const std::string& unit, bool rewarded, float seconds,
                                 std::function<void(bool)> done) {
    Canvas& canvas = w::canvas("AdOverlay", kSortingOrder);
    SceneManager::dontDestroyOnLoad(canvas.sceneObject());
    SceneObject& shade = w::fullScreen("Shade", canvas.transform());
    shade.addComponent<Image>().setColor(kShade);  // catches every touch meant for the game
    Image& screen = w::image("Screen", shade.transform(), {0, 120}, {960, 540}, kScreen);
    // Not a raycast target, like the texts, so touches here fall through to the shade.
    screen.setRaycastTarget(false);
    w::text("Title", screen.transform(), {0, 180}, {900, 100}, rewarded ? "Rewarded video" : "Advertisement",
            kTitleSize)
        .setRaycastTarget(false);
    w::text("Unit", screen.transform(), {0, -200}, {900, 60}, unit, kButtonSize / 2).setRaycastTarget(false);
    Text& countdown = w::text("Countdown", screen.transform(), {0, 0}, {400, 160}, "", kCountdownSize);
    countdown.setRaycastTarget(false);
    Button& skip = w::button("Btn_Skip", shade.transform(), {0, -400}, {360, 120}, kSkip);
    w::text("Text", skip.transform(), {}, {360, 120}, rewarded ? "Skip (no reward)" : "Close", kButtonSize)
        .setRaycastTarget(false);

    VideoOverlay& overlay = canvas.sceneObject().addComponent<VideoOverlay>();
    overlay.done_ = std::move(done);
    overlay.remaining_ = seconds;
    overlay.countdown_ = &countdown;
    // Shows the number at once, as the text was made empty and the first update comes later.
    overlay.showRemaining();
    // Holds a Ref rather than the reference, so a click that comes after the overlay is gone does
    // nothing.
    skip.onClick().addListener([ref = Ref<VideoOverlay>(&overlay)] {
        if (VideoOverlay* o = ref.get()) o->skip();
    });
    return overlay;
}

void VideoOverlay::update() {
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0) return finish(true);
    showRemaining();
}

void VideoOverlay::showRemaining() {
    // Rounds up, so 4.2 seconds left show as 5 and 0.3 as 1.
    if (Text* t = countdown_.get()) t->setText(std::to_string(static_cast<int>(std::ceil(remaining_))));
}

void VideoOverlay::finish(bool watched) {
    // Takes the callback out before the object is destroyed, so onDestroy or a second skip finds
    // done_ empty and reports nothing more. The callback runs last and from a local, so it does
    // not depend on the overlay still being there.
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    destroy(sceneObject());
    if (done) done(watched);
}

void VideoOverlay::onDestroy() {
    // Torn down with the scenes before it ended: as skipped, so the ad does not stay open for ever.
    if (done_) finish(false);
}

void VideoOverlayPresenter::present(const std::string& unit, bool rewarded, std::function<void(bool)> done) {
    // A zero or negative setting becomes 0 seconds, which the first update ends as watched.
    const int seconds = Settings::instance().getInt("ads.standin.videoSeconds", VideoOverlay::kDefaultSeconds);
    VideoOverlay::open(unit, rewarded, static_cast<float>(seconds > 0 ? seconds : 0), std::move(done));
}

}  // namespace engine
