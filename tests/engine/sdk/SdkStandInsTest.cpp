/*
 * Drives the ad, analytics and attribution singletons through the frame loop and checks which
 * callbacks arrive, in which order and in which frame. Requests only queue their answers in the
 * dispatcher, so a test makes a call, advances the runner and then reads the journal or a captured
 * value. Ads run here without a presenter, so a shown video plays itself out within a few frames.
 * The event tests read the temp file back to check its format, its permissions and what is kept
 * out of it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace {

using engine::AdMediation;

class SdkStandInsTest : public sdktest::SdkFixture {
protected:
    // Records the rewarded-video events in the order they arrive.
    void RecordRewardedEvents() {
        // Each handler adds one word to the journal, so a single comparison checks both which
        // events came and their order. Load failures also carry the error code, which tells a
        // missing fill from a missing initialisation.
        engine::RewardedAdEvents& events = ads().rewardedEvents();
        events.onLoaded = [this](const std::string&, const engine::AdInfo&) { journal.push_back("loaded"); };
        events.onLoadFailed = [this](const std::string&, const engine::AdError& e) {
            journal.push_back("loadFailed " + std::to_string(e.code));
        };
        events.onDisplayed = [this](const std::string&, const engine::AdInfo&) { journal.push_back("displayed"); };
        events.onDisplayFailed = [this](const std::string&, const engine::AdError&, const engine::AdInfo&) {
            journal.push_back("displayFailed");
        };
        events.onHidden = [this](const std::string&, const engine::AdInfo&) { journal.push_back("hidden"); };
        events.onRevenuePaid = [this](const std::string&, const engine::AdInfo&) { journal.push_back("revenue"); };
        events.onRewardReceived = [this](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
            journal.push_back("reward");
        };
    }
    // Initialisation completes in a dispatcher pass, hence the one frame. A failed ASSERT here
    // leaves only this helper, not the calling test, which goes on.
    void Initialise() {
        ads().initialize();
        runner.step();
        ASSERT_TRUE(ads().isInitialized());
    }
    static AdMediation& ads() { return AdMediation::instance(); }

    std::vector<std::string> journal;
};

TEST_F(SdkStandInsTest, CallbacksArriveInALaterUpdatePassOnRealTimeEvenWhenTheGameIsPaused) {
    // Delays run on real time, so a stopped game clock must not hold them back.
    engine::Time::setTimeScale(0);
    std::vector<int> order;
    engine::SdkDispatcher::instance().post(0.5f, [&] { order.push_back(2); });
    engine::SdkDispatcher::instance().post(0, [&] {
        order.push_back(1);
        // Posted while dispatching: waits for the next pass.
        engine::SdkDispatcher::instance().post(0, [&] { order.push_back(3); });
    });
    EXPECT_TRUE(order.empty());
    runner.step();
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Callback 3 was queued with no delay during the first pass and runs in the next one. Callback
    // 2 has to wait until half a second has gone by, so it comes last although it was posted
    // first.
    runner.advance(0.5f);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(SdkStandInsTest, InitialisationReportsTheConsentStateFromTheSettings) {
    engine::Settings::instance().set("ads.standin.consent", "applies");
    // The setting is in place before both reset and initialize, so the fresh state can pick it up.
    ads().reset();
    // Left empty until the handler runs, which lets the check before the frame prove that
    // initialize does not call back directly.
    std::optional<engine::ConsentDialogState> reported;
    ads().setInitializedHandler([&](const engine::SdkConfiguration& c) { reported = c.consentDialogState; });
    ads().initialize();
    EXPECT_FALSE(reported);
    runner.step();
    EXPECT_EQ(reported, engine::ConsentDialogState::Applies);
}

TEST_F(SdkStandInsTest, RewardedVideoLoadsThenPaysOutAndHidesWhenWatched) {
    Initialise();
    RecordRewardedEvents();
    ads().loadRewardedAd("unit");
    ads().loadRewardedAd("unit");  // already loading: no second load
    EXPECT_FALSE(ads().isRewardedAdReady("unit"));
    // The small extra takes the clock safely past the load delay, so rounding of frame times
    // cannot leave the load one frame short.
    runner.advance(ads().options().loadSeconds + 0.05f);
    EXPECT_TRUE(ads().isRewardedAdReady("unit"));
    ads().showRewardedAd("unit");
    // Showing uses up the loaded ad at once, before any event arrives. Another show needs another
    // load.
    EXPECT_FALSE(ads().isRewardedAdReady("unit"));
    runner.advance(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "displayed", "reward", "revenue", "hidden"}));
}

TEST_F(SdkStandInsTest, HeadlessDeclineSkipsTheRewardNoFillFailsAndAnUnreadyShowFailsToDisplay) {
    Initialise();
    RecordRewardedEvents();
    engine::AdStandInOptions options = ads().options();
    // These options are a copy, so changes count only after setOptions. Without the grant, the
    // headless video ends as if declined: neither reward nor revenue is reported, but hidden still
    // is.
    options.grantHeadless = false;
    options.loadSeconds = 0;
    ads().setOptions(options);
    ads().loadRewardedAd("unit");
    runner.step();
    ads().showRewardedAd("unit");
    runner.advance(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "displayed", "hidden"}));

    journal.clear();
    options.fill = false;
    ads().setOptions(options);
    // The earlier show used up the only loaded ad, so this one has nothing to display. It still
    // answers through an event, queued ahead of the load failure below.
    ads().showRewardedAd("unit");
    ads().loadRewardedAd("unit");
    runner.advance(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"displayFailed",
                                                 "loadFailed " + std::to_string(AdMediation::kErrorNoFill)}));
}

TEST_F(SdkStandInsTest, LoadsBeforeInitialisationFailAndAResetDropsPendingEvents) {
    RecordRewardedEvents();
    ads().loadRewardedAd("unit");
    runner.advance(ads().options().loadSeconds + 0.05f);
    // Loading too early is reported as an event with its own code, not dropped silently.
    EXPECT_EQ(journal, (std::vector<std::string>{"loadFailed " + std::to_string(AdMediation::kErrorNotInitialised)}));

    Initialise();
    ads().loadRewardedAd("unit");
    // The load is still pending here. The reset must drop its queued answer, otherwise "loaded"
    // would arrive during the advance below and the ad would become ready.
    ads().reset();
    // Removes the failure recorded in the first half, so that anything found later came after the
    // reset.
    journal.clear();
    runner.advance(ads().options().loadSeconds + 0.05f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(ads().isRewardedAdReady("unit"));
}

TEST_F(SdkStandInsTest, EventsAreJsonLinesReadableByTheUserOnlyAndTheDeveloperKeyStaysOut) {
    engine::LogCapture log;
    engine::Attribution& attribution = engine::Attribution::instance();
    // The key is passed in with debug switched on next, which gives it every chance to show up in
    // the log.
    attribution.initSdk("SecretKey1234567890abc", "", nullptr);
    attribution.setIsDebug(true);
    attribution.startSdk();
    attribution.sendEvent("VideoEvent", {{"WatchVideoTimes", "VideoFinish"}});
    engine::Analytics::instance().logEvent("VideoEvent", {{"WatchVideoTimes", "VideoFinish"}});
    engine::Analytics::instance().logEvent("Empty", {});

    const auto events = Events();
    // Initialising and starting write no line of their own: one attribution event and two
    // analytics events make three. The ASSERT stops the test before a shorter list is indexed.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["service"], "attribution");
    EXPECT_EQ(events[0]["event"], "VideoEvent");
    EXPECT_EQ(events[0]["values"], (nlohmann::ordered_json{{"WatchVideoTimes", "VideoFinish"}}));
    EXPECT_EQ(events[1]["service"], "analytics");
    // Attribution stores its values as an object, analytics as a list of name and value pairs.
    EXPECT_EQ(events[1]["params"],
              nlohmann::ordered_json::parse(R"([{"name":"WatchVideoTimes","value":"VideoFinish"}])"));
    // An event without parameters still has an empty list, not null or a missing field.
    EXPECT_TRUE(events[2]["params"].is_array() && events[2]["params"].empty());

    struct stat info {};
    ASSERT_EQ(::stat(eventFile.c_str(), &info), 0);
    // The mask keeps only the permission bits: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Proves that events do reach the log; otherwise the next check would pass on an empty log. It
    // looks for the start of the key only, so a shortened form is caught too.
    EXPECT_TRUE(log.contains("VideoFinish"));
    EXPECT_FALSE(log.contains("SecretKey"));
    std::ifstream in(eventFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("SecretKey"), std::string::npos);
}

TEST_F(SdkStandInsTest, AnalyticsCheckReportsTheStatusAndOnlyThenGivesTheDefaultApp) {
    engine::Analytics& analytics = engine::Analytics::instance();
    EXPECT_TRUE(analytics.defaultInstance().empty());
    std::optional<engine::DependencyStatus> status;
    analytics.checkAndFixDependenciesAsync([&](engine::DependencyStatus s) { status = s; });
    runner.step();
    EXPECT_EQ(status, engine::DependencyStatus::Available);
    EXPECT_EQ(analytics.defaultInstance(), engine::Analytics::kDefaultAppName);

    // Takes away the default app gained by the first check, so the last assertion tests the failed
    // check alone. The status variable still holds Available, which shows that the second callback
    // really ran.
    analytics.reset();
    analytics.setDependencyStatus(engine::DependencyStatus::UnavailableMissing);
    analytics.checkAndFixDependenciesAsync([&](engine::DependencyStatus s) { status = s; });
    runner.step();
    EXPECT_EQ(status, engine::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(analytics.defaultInstance().empty());
}

}  // namespace
