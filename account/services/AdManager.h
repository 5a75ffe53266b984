#pragma once
// The game's side of the ad-mediation SDK: starts it, shows a banner when the
// settings ask for one, keeps a rewarded video loaded (retrying failed loads
// with a capped back-off) and shows it on request. The request's callback runs
// once the player has earned the reward; with no video ready it never runs.
//
// Values of the object (engine settings, defaults in brackets; no key is
// built in): ads.appIdAndroid / ads.appIdIos [""], ads.bannerIdAndroid /
// ads.bannerIdIos, ads.rewardedIdAndroid / ads.rewardedIdIos,
// ads.interstitialIdAndroid / ads.interstitialIdIos, ads.appOpenIdAndroid /
// ads.appOpenIdIos [unit names of the local stand-in], ads.showBanner [false].

#include <any>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "core/framework/VaskSingleton.h"
#include "engine/sdk/AdMediation.h"

namespace game {

class AdManager : public VaskSingleton<AdManager> {
public:
    // Seconds since the last rewarded video started, counted at construction from this.
    static constexpr float kInitialAdOpenTime = 120;
    // Longest wait between failed loads is 2^6 seconds.
    static constexpr int kMaxRetryExponent = 6;
    // An interstitial loaded this soon after construction opens the game once.
    static constexpr double kOpenAdWindowSeconds = 5;

    std::string appIDAndroid;
    std::string appIDIos;
    std::string bannerIDAndroid;
    std::string bannerIDIos;
    std::string rewardedVideoAdsID;
    std::string rewardedVideoAdsIDIos;
    std::string interstitialID;
    std::string interstitialIDIos;
    std::string appOpenIDAndroid;
    std::string appOpenIDIos;
    bool openShowBanner = false;

    // The values for the running platform.
    std::string sdkKey;
    std::string bannerID;
    std::string InterstitialsID;
    std::string VideoID;

    // The pending reward callback.
    std::function<void()> click;
    int retryAttemptRewarded = 0;
    float AdOpenTime = kInitialAdOpenTime;

    bool openShowOpenAD = true;
    int retryAttemptInterstitial = 0;
    bool isOnceOpenAd = false;
    bool isRewardAdded = false;
    std::chrono::steady_clock::time_point lastNow = std::chrono::steady_clock::now();

    // Shows a rewarded video when one is ready; act runs when its reward is earned.
    void ShowRewardVideo(std::function<void()> act);

    // Operations no screen calls.
    void HideBanner();
    void InitializeInterstitialAds();
    void InitializeOpenAd();
    // data: a callback, which becomes the pending reward callback, or anything else for none.
    void ShowInterstitial(std::string_view eventName, const std::any& data);
    // data: the seconds (float) that must have passed since the last video.
    void ShowInterstitialTimed(std::string_view eventName, const std::any& data);
    // data: the reward callback.
    void ShowRewardedAd(std::string_view eventName, const std::any& data);
    void CheckAnalyticsDependencies() {}

    // The delay before the next load after `failures` failed loads in a row.
    static float RetryDelay(int failures);

protected:
    // Its own creation step in place of the base's.
    void awake() override;
    void update() override;

private:
    void ReadSettings();
    void ChooseForPlatform();
    void OnSdkInitialized(const engine::SdkConfiguration& configuration);
    void InitializeBannerAds();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void LoadInterstitial();
    void OnRewardedAdLoadFailed();
    void OnRewardedAdReceivedReward();
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const engine::AdError& error);
    void OnInterstitialHidden();
};

}  // namespace game
