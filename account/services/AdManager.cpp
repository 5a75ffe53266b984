/*
 * Drives the ad SDK through its events. awake reads the settings, picks the platform's ids and
 * starts the SDK; the initialized event then sets up the optional banner and the rewarded video.
 * From there a loading loop runs itself: a hidden or undisplayable ad starts the next load, and a
 * failed load starts one after a delay. Rewarded and interstitial requests share one callback
 * slot, click, so a new request replaces the callback of the one before.
 */
#include "account/services/AdManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/res/Settings.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// Fixed at compile time; where the platform macros are undefined it is false and the Android ids
// are used.
constexpr bool kIsIos =
#if defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
    true;
#else
    false;
#endif

constexpr engine::Color kBannerBackground{1, 1, 1, 0};
constexpr const char* kLoadRewardedAd = "LoadRewardedAd";
constexpr const char* kLoadInterstitial = "LoadInterstitial";

void LogLine(const std::string& text) { engine::Log::info(text); }

std::string Setting(std::string_view key, std::string_view fallback) {
    return engine::Settings::instance().getString(key, fallback);
}

engine::AdMediation& Sdk() { return engine::AdMediation::instance(); }

// The SDK outlives this object: its handlers reach it only while it lives.
template <class Fn>
auto Guarded(AdManager* self, Fn fn) {
    // Handlers get the live AdManager as an extra first argument. Once the object is gone, the
    // event is dropped without running fn.
    return [ref = engine::Ref<AdManager>(self), fn](auto&&... args) {
        if (AdManager* live = ref.get()) fn(*live, args...);
    };
}

}  // namespace

float AdManager::RetryDelay(int failures) {
    // The exponent is capped, not the result: 1 failure gives 2 s, 3 give 8 s, and 6 or more give
    // 64 s.
    return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, failures)));
}

// The order matters: ChooseForPlatform copies what ReadSettings stored, and setSdkKey needs the
// key chosen there. The initialized handler is set before initialize so that the event can't come
// before its handler.
void AdManager::awake() {
    engine::SceneManager::dontDestroyOnLoad(sceneObject());
    engine::Time::setTargetFrameRate(engine::Time::kDefaultFrameRate);
    ReadSettings();
    ChooseForPlatform();
    Sdk().setInitializedHandler(Guarded(this, [](AdManager& m, const engine::SdkConfiguration& configuration) {
        m.OnSdkInitialized(configuration);
    }));
    Sdk().setSdkKey(sdkKey);
    Sdk().initialize();
}

void AdManager::ReadSettings() {
    appIDAndroid = Setting("ads.appIdAndroid", "");
    appIDIos = Setting("ads.appIdIos", "");
    bannerIDAndroid = Setting("ads.bannerIdAndroid", "banner-android");
    bannerIDIos = Setting("ads.bannerIdIos", "banner-ios");
    rewardedVideoAdsID = Setting("ads.rewardedIdAndroid", "rewarded-android");
    rewardedVideoAdsIDIos = Setting("ads.rewardedIdIos", "rewarded-ios");
    interstitialID = Setting("ads.interstitialIdAndroid", "interstitial-android");
    interstitialIDIos = Setting("ads.interstitialIdIos", "interstitial-ios");
    appOpenIDAndroid = Setting("ads.appOpenIdAndroid", "app-open-android");
    appOpenIDIos = Setting("ads.appOpenIdIos", "app-open-ios");
    // The member's current value is the fallback, so the default in the header holds when the
    // setting is absent.
    openShowBanner = engine::Settings::instance().getBool("ads.showBanner", openShowBanner);
}

void AdManager::ChooseForPlatform() {
    sdkKey = kIsIos ? appIDIos : appIDAndroid;
    bannerID = kIsIos ? bannerIDIos : bannerIDAndroid;
    InterstitialsID = kIsIos ? interstitialIDIos : interstitialID;
    VideoID = kIsIos ? rewardedVideoAdsIDIos : rewardedVideoAdsID;
}

// Counts up in frame time; showing a rewarded video or a timed interstitial sets it back to 0.
void AdManager::update() { AdOpenTime += engine::Time::deltaTime(); }

void AdManager::OnSdkInitialized(const engine::SdkConfiguration& configuration) {
    // The cases differ only in the log text; the setup below runs for all of them.
    switch (configuration.consentDialogState) {
        case engine::ConsentDialogState::Applies:
            LogLine("ads: the consent dialog applies");
            break;
        case engine::ConsentDialogState::DoesNotApply:
            LogLine("ads: the consent dialog does not apply");
            break;
        default:
            LogLine("ads: consent dialog state unknown, dialog should be shown on the next application initialization");
            break;
    }
    if (openShowBanner) InitializeBannerAds();
    InitializeRewardedAds();
}

void AdManager::InitializeBannerAds() {
    Sdk().createBanner(bannerID, engine::BannerPosition::TopCenter, kBannerBackground);
    // Creating the banner doesn't show it. Showing waits for the loaded event, which supplies no
    // id of its own here, so the handler uses bannerID.
    Sdk().bannerEvents().onLoaded = Guarded(this, [](AdManager& m, const std::string&, const engine::AdInfo&) {
        LogLine("ads: banner loaded");
        Sdk().showBanner(m.bannerID);
    });
    Sdk().bannerEvents().onLoadFailed = nullptr;
}

void AdManager::HideBanner() { Sdk().hideBanner(bannerID); }

void AdManager::InitializeRewardedAds() {
    engine::RewardedAdEvents& events = Sdk().rewardedEvents();
    events.onLoaded = Guarded(this, [](AdManager& m, const std::string&, const engine::AdInfo&) {
        // A success ends the run of failures, so the next failure waits 2 s again.
        m.retryAttemptRewarded = 0;
    });
    events.onLoadFailed = Guarded(
        this, [](AdManager& m, const std::string&, const engine::AdError&) { m.OnRewardedAdLoadFailed(); });
    events.onDisplayed = nullptr;
    // A video that couldn't be displayed never reaches onHidden's reload by way of being watched,
    // so this event starts the next load itself.
    events.onDisplayFailed =
        Guarded(this, [](AdManager& m, const std::string&, const engine::AdError&, const engine::AdInfo&) {
            m.LoadRewardedAd();
        });
    events.onClicked = nullptr;
    events.onHidden =
        Guarded(this, [](AdManager& m, const std::string&, const engine::AdInfo&) { m.LoadRewardedAd(); });
    events.onRevenuePaid = nullptr;
    events.onRewardReceived =
        Guarded(this, [](AdManager& m, const std::string&, const engine::AdReward&, const engine::AdInfo&) {
            m.OnRewardedAdReceivedReward();
        });
    // The first load comes last, when the handlers for its outcome are in place.
    LoadRewardedAd();
}

void AdManager::LoadRewardedAd() {
    LogLine("开始加载视频广告：" + VideoID);
    Sdk().loadRewardedAd(VideoID);
}

// The count rises before the delay is worked out, so the first failure waits 2 s and the second 4
// s, never 1 s.
void AdManager::OnRewardedAdLoadFailed() {
    ++retryAttemptRewarded;
    invoke(kLoadRewardedAd, RetryDelay(retryAttemptRewarded), [this] { LoadRewardedAd(); });
}

void AdManager::OnRewardedAdReceivedReward() {
    // One reward per request: a repeated or late reward event must not pay again.
    std::function<void()> reward = std::move(click);
    // A moved-from std::function has an unspecified value, so only this assignment makes the slot
    // surely empty.
    click = nullptr;
    // Called after the slot is emptied, so a callback that requests another video can store its
    // own callback without losing it. An empty callback is skipped, since calling one would throw.
    if (reward) reward();
}

void AdManager::ShowRewardVideo(std::function<void()> act) {
    LogLine("ShowRewardVideo1111111111111");
    // Stored before the ready test, so an earlier pending callback is replaced even when no video
    // is shown.
    click = std::move(act);
    if (!Sdk().isRewardedAdReady(VideoID)) {
        LogLine("Rewarded Loding " + VideoID);
        return;
    }
    // Restarts the clock that ShowInterstitialTimed checks, which keeps a timed interstitial from
    // following straight after the video.
    AdOpenTime = 0;
    LogLine("Rewarded was loaded succesfully! " + VideoID);
    Sdk().showRewardedAd(VideoID);
}

void AdManager::ShowRewardedAd(std::string_view, const std::any& data) {
    isRewardAdded = false;
    // The pointer form of any_cast returns null on another type instead of throwing. The match is
    // exact: a plain lambda stored in the any counts as no callback.
    const auto* act = std::any_cast<std::function<void()>>(&data);
    ShowRewardVideo(act ? *act : nullptr);
}

// Sets up the same load loop as for rewarded videos, with its own failure count. A failed display
// is handled like a closed ad, so both lead to a new load.
void AdManager::InitializeInterstitialAds() {
    engine::InterstitialEvents& events = Sdk().interstitialEvents();
    events.onLoaded =
        Guarded(this, [](AdManager& m, const std::string&, const engine::AdInfo&) { m.OnInterstitialLoaded(); });
    events.onLoadFailed = Guarded(
        this, [](AdManager& m, const std::string&, const engine::AdError& error) { m.OnInterstitialLoadFailed(error); });
    events.onDisplayed = nullptr;
    events.onClicked = nullptr;
    events.onHidden =
        Guarded(this, [](AdManager& m, const std::string&, const engine::AdInfo&) { m.OnInterstitialHidden(); });
    events.onDisplayFailed =
        Guarded(this, [](AdManager& m, const std::string&, const engine::AdError&, const engine::AdInfo&) {
            m.OnInterstitialHidden();
        });
    LoadInterstitial();
}

// Arms a one-time show; it has an effect only if an interstitial finishes loading within the
// window that OnInterstitialLoaded checks.
void AdManager::InitializeOpenAd() { isOnceOpenAd = true; }

void AdManager::LoadInterstitial() { Sdk().loadInterstitial(InterstitialsID); }

void AdManager::OnInterstitialLoaded() {
    retryAttemptInterstitial = 0;
    const double sinceConstruction =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastNow).count();
    // With the flag set, a load finished 3 s after construction is shown at once, while one at
    // exactly 5 s isn't. steady_clock never runs backwards, so a passed window can't reopen.
    if (sinceConstruction < kOpenAdWindowSeconds && isOnceOpenAd) {
        LogLine("OpenAd loaded succesfully");
        // Cleared before showing, so the load that follows the closed ad isn't shown by itself as
        // well.
        isOnceOpenAd = false;
        Sdk().showInterstitial(InterstitialsID);
    }
}

void AdManager::OnInterstitialLoadFailed(const engine::AdError& error) {
    LogLine("OnInterstitialLoadFailedEvent Name: " + error.waterfallName + " and Test Name: " + error.testName);
    ++retryAttemptInterstitial;
    invoke(kLoadInterstitial, RetryDelay(retryAttemptInterstitial), [this] { LoadInterstitial(); });
}

void AdManager::OnInterstitialHidden() { LoadInterstitial(); }

void AdManager::ShowInterstitial(std::string_view, const std::any& data) {
    const auto* act = std::any_cast<std::function<void()>>(&data);
    click = act ? *act : nullptr;
    if (!Sdk().isInterstitialReady(InterstitialsID)) {
        LogLine("Interstitial Loding " + InterstitialsID);
        return;
    }
    LogLine("Interstitial was loaded succesfully! interstialId=" + InterstitialsID.substr(0, 1));
    Sdk().showInterstitial(InterstitialsID);
}

void AdManager::ShowInterstitialTimed(std::string_view, const std::any& data) {
    const auto* seconds = std::any_cast<float>(&data);
    // The any must hold a float; an int or double gives null and nothing is shown. AdOpenTime
    // starts at 120, so a request for 90 passes right after start. Returning here leaves a pending
    // callback untouched.
    if (!seconds || AdOpenTime < *seconds) return;
    click = nullptr;
    if (!Sdk().isInterstitialReady(InterstitialsID)) {
        LogLine("Interstitial Loding " + InterstitialsID);
        return;
    }
    // Reset only when an ad is really shown, so a request that found none ready can be repeated
    // without a new wait.
    AdOpenTime = 0;
    LogLine("Interstitial was loaded succesfully! interstialId=" + InterstitialsID.substr(0, 1));
    Sdk().showInterstitial(InterstitialsID);
}

}  // namespace game
