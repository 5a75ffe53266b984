// The revive offer driven through taps: the countdown on real time over the
// paused fight, the coin and video revives, the decline, and one offer per fight.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "account/services/AdManager.h"
#include "battle/ui/ChangeUI.h"
#include "tests/battle/ui/PanelsFixture.h"

namespace game::testing {
namespace {

const std::string kCount = kChance + "/bg/Dial/countDownText";
const std::string kCoinBtn = kChance + "/bg/resurrectionBtn";
// Built on kCoinBtn, which must stay above it: strings at this level are initialised from top to
// bottom.
const std::string kCoins = kCoinBtn + "/resurrectionText";
const std::string kCoinRevives = kCoinBtn + "/Chances/resChanceText";
const std::string kVideoBtn = kChance + "/bg/adsBtn";
const std::string kCloseBtn = kChance + "/bg/closeBtn";

// Holds a shown video until the test lets it end.
class HeldVideo : public engine::AdPresenter {
public:
    // Keeps the callback instead of calling it, so the video runs until finish(). A second call
    // would replace the waiting callback, which is why the tests also watch the count in `shown`.
    void present(const std::string&, bool, std::function<void(bool)> done) override {
        ++shown;
        pending = std::move(done);
    }
    void finish() {
        // The callback is taken out before it is called. A second finish() then does nothing, and
        // a video presented from inside the callback is not wiped out.
        if (auto done = std::exchange(pending, nullptr)) done(true);
    }
    int shown = 0;
    std::function<void(bool)> pending;
};

class RevivePanelTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // The current options are copied and only the load time is changed, so the other settings
        // stay as they were.
        engine::AdStandInOptions options = engine::AdMediation::instance().options();
        options.loadSeconds = 0;
        engine::AdMediation::instance().setOptions(options);
        engine::AdMediation::instance().setPresenter(video);
        AdManager::Instance();
        server.reply("/game/resurrection", {200, "{}"});
        driver.advance(0.1f);
    }
    void TearDown() override {
        // The mediation object is shared by the whole process, so the presenter is taken out
        // before the next test runs.
        engine::AdMediation::instance().setPresenter(nullptr);
        PanelsFixture::TearDown();
    }
    ChangeUI& Offer() const { return *ui->chancePanelGO->getComponent<ChangeUI>(); }
    // The hero falls: the offer grows in and starts.
    void HeroDies() {
        // The 0.3 s cover the growing-in of the panel. After a first death the buttons can then be
        // tapped.
        ui->CallChanceWindow();
        driver.advance(0.3f);
    }

    // Runs the offer for 10.5 s of real time, tapping close `closeAt` seconds
    // in (0: never); the numbers the countdown showed, in order.
    std::vector<std::string> RunOffer(float closeAt) {
        // The list starts with the number already on show and grows only when the text changes, so
        // each number stands once however many frames it lasted.
        std::vector<std::string> shown{driver.text(kCount)};
        // The fight is paused at time scale 0, so scaled time would stand still and the loop would
        // never end. The 10.5 s reach just past the ten-second countdown.
        const float opened = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - opened < 10.5f) {
            // The close button is hidden once the offer is declined, so the isShown check keeps
            // later frames from tapping it again.
            if (closeAt > 0 && engine::Time::unscaledTime() - opened >= closeAt &&
                driver.isShown(kCloseBtn)) {
                EXPECT_TRUE(driver.tap(kCloseBtn));
                EXPECT_TRUE(DefeatShown()) << "declined at once";
            }
            driver.step();
            // The text is still read after the panel has closed. A countdown that kept running
            // would therefore show up as further numbers in the list.
            if (driver.text(kCount) != shown.back()) shown.push_back(driver.text(kCount));
        }
        return shown;
    }
    void ExpectOneDefeat() {
        EXPECT_TRUE(DefeatShown());
        EXPECT_FALSE(driver.isShown(kChance));
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(heroes->log.contains("ReviveHero()"));
        // Waits for the first report, then gives a second one half a second to turn up before
        // counting. Counting at once would miss a late duplicate.
        EXPECT_TRUE(RunUntil([this] { return !server.requestsTo("/game/levelClearing").empty(); }));
        driver.advance(0.5f);
        EXPECT_EQ(server.requestsTo("/game/levelClearing").size(), 1u) << "one defeat report";
    }

    std::shared_ptr<HeldVideo> video = std::make_shared<HeldVideo>();
};

TEST_F(RevivePanelTest, TheOfferShowsTheCoinsAndWhatCanBeUsed) {
    const struct {
        int coins;
        const char* shown;
        engine::Color colour;
        bool coinButton;
    } cases[] = {{0, "x0", ChangeUI::kRed, false}, {2, "x2", ChangeUI::kWhite, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        PlayerData::PropsData.ResurrectionCoin = c.coins;
        // Each fight has one offer and HeroDies uses it up, so it is given back for every case.
        // Without this the second case would go straight to the defeat.
        ui->chance = 1;
        HeroDies();
        EXPECT_TRUE(driver.isShown(kChance));
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FLOAT_EQ(JoystickScale(), 0);
        EXPECT_EQ(driver.text(kCoins), c.shown);
        EXPECT_EQ(driver.color(kCoins), c.colour);
        EXPECT_EQ(driver.interactable(kCoinBtn), c.coinButton);
        EXPECT_EQ(driver.find(kCoinBtn).getComponent<engine::Image>()->look(),
                  c.coinButton ? engine::ImageLook::Normal : engine::ImageLook::Grey);
        EXPECT_TRUE(driver.interactable(kVideoBtn));
        EXPECT_EQ(driver.text(kCoinRevives), "3");
        EXPECT_EQ(driver.color(kCoinRevives), ChangeUI::kGreen);
        // The countdown is stopped before the panel is hidden, so that this case's timer cannot
        // decline the offer of the next one.
        Offer().tween.kill();
        ui->chancePanelGO->setActive(false);
    }
}

TEST_F(RevivePanelTest, LeftAloneTheCountdownShowsEachSecondOnRealTimeAndDeclinesOnce) {
    HeroDies();
    const std::vector<std::string> shown = RunOffer(0);
    // Ten seconds give eleven numbers, because both the starting 10 and the closing 0 are shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    ExpectOneDefeat();
}

TEST_F(RevivePanelTest, ClosedWithFourSecondsLeftTheOfferDeclinesAtOnceAndOnlyOnce) {
    HeroDies();
    const std::vector<std::string> shown = RunOffer(6);
    // Closed 6 s into the ten, the countdown stands at 10 - 6 = 4 and must not move on during the
    // rest of the run.
    EXPECT_EQ(shown.back(), "4");
    ExpectOneDefeat();
}

TEST_F(RevivePanelTest, ACoinRevivesAtOnceAndIsTakenWhenTheServerHasStoredIt) {
    PlayerData::PropsData.ResurrectionCoin = 2;
    // The reply is held back for 300 ms, so the time between the revive and the server's answer
    // can be looked at.
    server.reply("/game/resurrection", {200, "{}", "application/json", std::chrono::milliseconds(300)});
    HeroDies();
    ASSERT_TRUE(driver.tap(kCoinBtn));
    EXPECT_TRUE(heroes->log.contains("ReviveHero()"));
    EXPECT_FALSE(driver.isShown(kChance));
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
    // The offer's own count drops from 3 to 2 at the tap, while the player's coins stay at 2 until
    // the reply arrives and then become 1.
    EXPECT_EQ(Offer().ResChance(), 2);
    EXPECT_EQ(PlayerData::PropsData.ResurrectionCoin, 2) << "not before the reply";
    ASSERT_TRUE(RunUntil([] { return PlayerData::PropsData.ResurrectionCoin == 1; }));
    EXPECT_EQ(server.requestsTo("/game/resurrection").size(), 1u);
    // The countdown was stopped: it declines nothing later.
    driver.advance(11);
    // Eleven seconds are longer than the whole countdown, so a timer still running would have
    // brought the defeat by now.
    EXPECT_FALSE(DefeatShown());

    // The one offer is spent: a second death goes straight to the defeat.
    HeroDies();
    EXPECT_FALSE(driver.isShown(kChance));
    EXPECT_TRUE(DefeatShown());
}

TEST_F(RevivePanelTest, AVideoRevivesOnceWatchedAndASecondTapWhileItRunsDoesNothing) {
    HeroDies();
    ASSERT_TRUE(driver.tap(kVideoBtn));
    driver.advance(0.2f);
    ASSERT_EQ(video->shown, 1);
    EXPECT_TRUE(Offer().VideoPending());
    // The tap must still land on the button. The pending state, not a missing button, is what
    // keeps a second video from starting.
    ASSERT_TRUE(driver.tap(kVideoBtn));
    driver.advance(0.2f);
    EXPECT_EQ(video->shown, 1) << "no second video";
    EXPECT_FALSE(heroes->log.contains("ReviveHero()"));
    video->finish();
    driver.advance(0.2f);
    // Counted instead of merely searched for, so a revive for each of the two taps would fail
    // here.
    EXPECT_EQ(heroes->log.count("ReviveHero"), 1);
    EXPECT_EQ(Offer().ResAds(), 0);
    EXPECT_FALSE(driver.isShown(kChance));
    EXPECT_FLOAT_EQ(JoystickScale(), UIManager::kJoystickShownScale);
    driver.advance(11);
    EXPECT_FALSE(DefeatShown());
}

TEST_F(RevivePanelTest, AVideoThatEndsAfterTheCountdownDeclinedRevivesNobody) {
    HeroDies();
    driver.advance(8);
    ASSERT_TRUE(driver.tap(kVideoBtn));
    // 8 s and 2.5 s together pass the ten-second countdown while the video is still held, so its
    // end comes after the defeat.
    driver.advance(2.5f);
    EXPECT_TRUE(DefeatShown()) << "the countdown ran on during the video";
    video->finish();
    driver.advance(0.3f);
    EXPECT_FALSE(heroes->log.contains("ReviveHero()"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(RevivePanelTest, CaptureOfTheOffer) {
    PlayerData::PropsData.ResurrectionCoin = 1;
    HeroDies();
    // Two seconds in, the picture shows a countdown that is already running.
    driver.advance(2.2f);
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(driver.capture("/tmp/captures/panels-revive.png"));
}

}  // namespace
}  // namespace game::testing
