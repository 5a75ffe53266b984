/*
 * Plays rewarded videos with the on-screen presenter and checks how watching or skipping one ends.
 * SetUp leaves an initialised ad service with one loaded ad, so a test only has to show it and
 * then drive the UI. The driver works on the fixture's runner, so its steps also deliver the
 * queued ad events. Only reward and hidden are journalled, as these two tell a watched video from
 * a skipped one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Screen.h"
#include "engine/sdk/VideoOverlay.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "engine/time/Time.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace {

using engine::AdMediation;

class VideoOverlayTest : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        // Has to come first: it clears the settings and resets the ads, which would undo
        // everything configured below.
        SdkFixture::SetUp();
        engine::Screen::setSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        engine::Settings::instance().set("ads.standin.videoSeconds", "3");
        AdMediation& ads = AdMediation::instance();
        ads.setPresenter(std::make_shared<engine::VideoOverlayPresenter>());
        engine::AdStandInOptions options = ads.options();
        // Without a load delay, one frame is enough for the ad to become ready.
        options.loadSeconds = 0;
        ads.setOptions(options);
        ads.rewardedEvents().onRewardReceived = [this](const std::string&, const engine::AdReward&,
                                                       const engine::AdInfo&) { journal.push_back("reward"); };
        ads.rewardedEvents().onHidden = [this](const std::string&, const engine::AdInfo&) {
            journal.push_back("hidden");
        };
        ads.initialize();
        // One frame delivers the initialisation. A load requested before that would fail.
        ui.step();
        ads.loadRewardedAd("unit");
        ui.step();
        ASSERT_TRUE(ads.isRewardedAdReady("unit"));
    }

    engine::UiDriver ui{runner};
    std::vector<std::string> journal;
};

TEST_F(VideoOverlayTest, WatchedToTheEndOnRealTimeItPaysEvenWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    AdMediation::instance().showRewardedAd("unit");
    ui.step();
    ASSERT_TRUE(ui.isShown("AdOverlay/Shade/Btn_Skip"));
    EXPECT_EQ(ui.text("AdOverlay/Shade/Screen/Countdown"), "3");
    // Two of the three seconds are over, so nothing may be paid yet. The next advance brings the
    // total to 3.2, just past the end.
    ui.advance(2);
    EXPECT_TRUE(journal.empty());
    ui.advance(1.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_EQ(ui.tryFind("AdOverlay"), nullptr);
}

TEST_F(VideoOverlayTest, SkipClosesItWithoutTheRewardAndItBlocksTouchesMeantForTheGame) {
    engine::Canvas& game = engine::widgets::canvas("GameCanvas");
    int gameTaps = 0;
    engine::widgets::button("Btn_Game", game.transform(), {0, 600}, {360, 120}, engine::Color::white())
        .onClick()
        .addListener([&] { ++gameTaps; });
    AdMediation::instance().showRewardedAd("unit");
    ui.step();
    // The button is on screen and has a listener, but the overlay's shade takes the touch, so the
    // tap reports false.
    EXPECT_FALSE(ui.tap("GameCanvas/Btn_Game"));
    EXPECT_EQ(gameTaps, 0);
    ui.tap("AdOverlay/Shade/Btn_Skip");  // its click takes the overlay away at once
    // The overlay goes with the click, but the hidden event is queued and needs this frame to
    // arrive.
    ui.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(ui.tryFind("AdOverlay"), nullptr);
}

}  // namespace
