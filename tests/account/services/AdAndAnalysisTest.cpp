#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "account/services/AdManager.h"
#include "account/services/AnalysisManager.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace {

using game::AdManager;
using game::AnalysisManager;

class AdAndAnalysisTest : public sdktest::SdkFixture {
protected:
    // The stand-in's loads answer at once; `fill` says whether they succeed.
    void UseLoads(bool fill) {
        engine::AdStandInOptions options = engine::AdMediation::instance().options();
        options.loadSeconds = 0;
        options.fill = fill;
        engine::AdMediation::instance().setOptions(options);
    }
    // Makes the manager and lets the SDK start and load the first video.
    AdManager& StartAds() {
        // The short advance gives start-up and the first load their frames. Call `UseLoads` before
        // this, or the first load runs with the earlier options.
        AdManager& ads = AdManager::Instance();
        runner.advance(0.1f);
        return ads;
    }
};

TEST_F(AdAndAnalysisTest, FailedLoadsRetryAfter2To64SecondsAndASuccessStartsTheSequenceAgain) {
    UseLoads(false);
    std::vector<float> loadTimes;
    // Takes the sink off on every way out, including a failed ASSERT, which returns early. The
    // sink writes to `loadTimes`, and `guard`, being declared later, is destroyed before that
    // vector.
    struct SinkGuard {
        ~SinkGuard() { engine::Log::setSink({}); }
    } guard;
    // Notes the simulated time of each line that announces the start of a load.
    engine::Log::setSink([&](engine::LogLevel, std::string_view line) {
        if (line.starts_with("开始加载视频广告：")) loadTimes.push_back(engine::Time::time());
    });
    AdManager& ads = StartAds();
    // The waits add up to 190 seconds, and the extra second leaves room for the last load. That
    // makes eight loads: the first one and seven retries. The wait stays at 64 once it gets there,
    // so the ninth load is still about 63 seconds away.
    runner.advance(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    ASSERT_EQ(loadTimes.size(), 8u);
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64};
    // Gap i lies between load i and load i + 1, so eight times give seven gaps. A retry runs on a
    // frame, hence the tolerance.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 0.05f) << "gap " << i;
    EXPECT_EQ(ads.retryAttemptRewarded, 8);

    // The next load succeeds; a video shown and closed loads again, and that
    // failure waits 2 seconds, not 64.
    UseLoads(true);
    // The last failure left a wait of 64 seconds, so the load that succeeds starts within these
    // 65.
    runner.advance(64 + 1);
    EXPECT_EQ(ads.retryAttemptRewarded, 0);
    UseLoads(false);
    loadTimes.clear();
    ads.ShowRewardVideo(nullptr);
    // Three seconds hold the video, the load after it closes and one retry 2 seconds later. A
    // further retry would need 4 more seconds, so exactly two times are noted.
    runner.advance(3);
    ASSERT_EQ(loadTimes.size(), 2u);
    EXPECT_NEAR(loadTimes[1] - loadTimes[0], 2, 0.05f);
}

TEST_F(AdAndAnalysisTest, NoVideoReadyNeverPaysAndTheNextRewardPaysOnlyTheLatestRequest) {
    UseLoads(false);
    AdManager& ads = StartAds();
    int first = 0;
    int second = 0;
    engine::LogCapture log;
    // With no video ready the request only logs. Its callback must stay unpaid now and also later,
    // when a video for the second request pays.
    ads.ShowRewardVideo([&] { ++first; });
    runner.advance(1);
    EXPECT_TRUE(log.contains("Rewarded Loding " + ads.VideoID));
    EXPECT_EQ(first, 0);

    // About 1.1 seconds have passed since the first load failed, so the change comes before the
    // retry at 2 seconds.
    UseLoads(true);
    runner.advance(3);  // the retry after 2 seconds loads
    ASSERT_TRUE(engine::AdMediation::instance().isRewardedAdReady(ads.VideoID));
    EXPECT_EQ(first, 0);
    ads.ShowRewardVideo([&] { ++second; });
    // Checked before the next frame, because `AdOpenTime` grows again as soon as time moves.
    EXPECT_FLOAT_EQ(ads.AdOpenTime, 0);
    runner.advance(0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A repeated reward event does not pay again.
    engine::AdMediation::instance().rewardedEvents().onRewardReceived(ads.VideoID, {}, {});
    EXPECT_EQ(second, 1);
    // The closed video made way for the next one.
    runner.advance(0.1f);
    EXPECT_TRUE(engine::AdMediation::instance().isRewardedAdReady(ads.VideoID));
}

TEST_F(AdAndAnalysisTest, UnitIdsComeFromTheSettingsAndAdOpenTimeCountsScaledTime) {
    // Both settings are stored before `Instance()`, since the manager takes its ids from them when
    // it is made.
    engine::Settings::instance().set("ads.rewardedIdAndroid", "my-rewarded");
    engine::Settings::instance().set("ads.appIdAndroid", "sdk-key");
    AdManager& ads = AdManager::Instance();
    EXPECT_EQ(ads.VideoID, "my-rewarded");
    EXPECT_EQ(ads.sdkKey, "sdk-key");
    EXPECT_EQ(ads.bannerID, "banner-android");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(ads.AdOpenTime, AdManager::kInitialAdOpenTime);
    runner.advance(1);
    EXPECT_NEAR(ads.AdOpenTime, AdManager::kInitialAdOpenTime + 1, 0.02f);
    // Frames still run at time scale 0, but they add no scaled time, so the counter must stand
    // still.
    engine::Time::setTimeScale(0);
    const float paused = ads.AdOpenTime;
    runner.advance(1);
    EXPECT_FLOAT_EQ(ads.AdOpenTime, paused);
}

TEST_F(AdAndAnalysisTest, AnEventReachesBothServicesWithItsParametersInOrderAndNullSendsNone) {
    AnalysisManager& analysis = AnalysisManager::Instance();
    // The services start in a frame, so one step has to pass before their state can be checked.
    runner.step();
    EXPECT_EQ(analysis.App(), engine::Analytics::kDefaultAppName);
    EXPECT_TRUE(engine::Attribution::instance().started());
    EXPECT_TRUE(engine::Attribution::instance().debug());

    analysis.Analysis("VideoEvent", game::AnalysisParams{{"WatchVideoTimes", "VideoFinish"}});
    analysis.Analysis("DrawBox", game::AnalysisParams{{"2_Index_1", "DrawType_1"}, {"2_Index_2", "DrawType_2"}});
    analysis.Analysis("LevelState", nullptr);

    const auto events = Events();
    // Three calls give two records each, attribution first: 0 and 1 for VideoEvent, 2 and 3 for
    // DrawBox, 4 and 5 for LevelState. Attribution holds the parameters as an object under
    // "values", analytics as an array of name and value under "params".
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0]["service"], "attribution");
    EXPECT_EQ(events[1]["service"], "analytics");
    EXPECT_EQ(events[1]["event"], "VideoEvent");
    EXPECT_EQ(events[1]["params"].size(), 1u);
    EXPECT_EQ(events[1]["params"][0]["value"], "VideoFinish");
    EXPECT_EQ(events[3]["params"][0]["name"], "2_Index_1");
    EXPECT_EQ(events[3]["params"][1]["name"], "2_Index_2");
    EXPECT_EQ(events[2]["values"].dump(), R"({"2_Index_1":"DrawType_1","2_Index_2":"DrawType_2"})");
    EXPECT_TRUE(events[4]["values"].empty());
    // `is_array()` is asked too, because a JSON null also counts as empty.
    EXPECT_TRUE(events[5]["params"].is_array() && events[5]["params"].empty());
}

TEST_F(AdAndAnalysisTest, UnavailableAnalyticsIsLoggedAndEventsStillGoOut) {
    // Set before the manager is made, so that its start-up check meets this status.
    engine::Analytics::instance().setDependencyStatus(engine::DependencyStatus::UnavailableDisabled);
    engine::LogCapture log;
    AnalysisManager& analysis = AnalysisManager::Instance();
    runner.step();
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, "UnavailableDisabled"));
    analysis.Analysis("VideoEvent", nullptr);
    // One record per service: the failed check does not hold the event back.
    EXPECT_EQ(Events().size(), 2u);
}

}  // namespace
