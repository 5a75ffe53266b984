#pragma once
// Stand-in for the ad-mediation SDK: initialisation with an SDK key and a
// consent state, a banner, rewarded videos and interstitials by unit id, with
// the SDK's events. Every event arrives on the main thread in a later update
// pass, on real time, as the SDK would post it.
//
// Loads take a short while and succeed unless the stand-in is set to have no
// fill. A shown ad is put before the player by the presenter: without one
// (headless) the video is watched to the end or skipped as the settings say; the
// window installs an overlay the player can watch or skip. A rewarded video
// watched to the end sends the reward, then the hidden event.
//
// Settings: ads.standin.loadMs (load time, 500), ads.standin.fill (loads
// succeed, true), ads.standin.grant (headless videos are watched to the end,
// true), ads.standin.consent (applies | doesNotApply | unknown).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string waterfallName;
    std::string testName;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerEvents {
    std::function<void(const std::string& unit, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const AdError&)> onLoadFailed;
};

// The events of a full-screen ad; interstitials have these alone.
struct AdEvents {
    std::function<void(const std::string& unit, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const AdError&)> onLoadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onClicked;
    std::function<void(const std::string& unit, const AdInfo&)> onHidden;
};
using InterstitialEvents = AdEvents;

struct RewardedAdEvents : AdEvents {
    std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> onRewardReceived;
};

// Puts a shown ad before the player; calls done(true) when it was watched to
// the end, done(false) when it was skipped. done may be called later, once.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void present(const std::string& unit, bool rewarded, std::function<void(bool watched)> done) = 0;
};

struct AdStandInOptions {
    static constexpr int kDefaultLoadMs = 500;

    float loadSeconds = kDefaultLoadMs / 1000.0f;
    bool fill = true;
    bool grantHeadless = true;
    ConsentDialogState consent = ConsentDialogState::DoesNotApply;

    static AdStandInOptions fromSettings();
};

class AdMediation {
public:
    static constexpr int kErrorNotInitialised = -5603;
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotReady = -24;
    static constexpr const char* kNetworkName = "Local stand-in";

    static AdMediation& instance();

    void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void setInitializedHandler(std::function<void(const SdkConfiguration&)> handler);
    // Reports the configuration to the handler in a later pass.
    void initialize();
    bool isInitialized() const { return initialized_; }

    BannerEvents& bannerEvents() { return bannerEvents_; }
    RewardedAdEvents& rewardedEvents() { return rewardedEvents_; }
    InterstitialEvents& interstitialEvents() { return interstitialEvents_; }

    void createBanner(const std::string& unit, BannerPosition position, Color background);
    void showBanner(const std::string& unit);
    void hideBanner(const std::string& unit);
    bool isBannerShown(const std::string& unit) const;

    // A load while one is loading or ready does nothing, as with the SDK.
    void loadRewardedAd(const std::string& unit);
    bool isRewardedAdReady(const std::string& unit) const;
    void showRewardedAd(const std::string& unit);

    void loadInterstitial(const std::string& unit);
    bool isInterstitialReady(const std::string& unit) const;
    void showInterstitial(const std::string& unit);

    const AdStandInOptions& options() const { return options_; }
    void setOptions(AdStandInOptions options) { options_ = options; }
    // Null: the headless presenter.
    void setPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }

    // Back to an SDK that was never started: no key, no handlers, no ads, the
    // options from the settings, the headless presenter.
    void reset();

private:
    enum class AdState { Idle, Loading, Ready, Showing };
    enum class Kind { Rewarded, Interstitial };

    struct Banner {
        bool loaded = false;
        bool shown = false;
    };

    AdMediation();

    std::map<std::string, AdState>& states(Kind kind) { return kind == Kind::Rewarded ? rewarded_ : interstitials_; }
    const std::map<std::string, AdState>& states(Kind kind) const {
        return kind == Kind::Rewarded ? rewarded_ : interstitials_;
    }
    AdEvents& events(Kind kind) { return kind == Kind::Rewarded ? rewardedEvents_ : interstitialEvents_; }
    AdInfo infoFor(const std::string& unit) const;
    void load(Kind kind, const std::string& unit);
    void finishLoad(Kind kind, const std::string& unit);
    bool isReady(Kind kind, const std::string& unit) const;
    void show(Kind kind, const std::string& unit);
    void finishShow(Kind kind, const std::string& unit, bool watched);
    void presentHeadless(std::function<void(bool)> done) const;

    std::string sdkKey_;
    std::function<void(const SdkConfiguration&)> initializedHandler_;
    bool initialized_ = false;
    BannerEvents bannerEvents_;
    RewardedAdEvents rewardedEvents_;
    InterstitialEvents interstitialEvents_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, AdState> rewarded_;
    std::map<std::string, AdState> interstitials_;
    AdStandInOptions options_;
    std::shared_ptr<AdPresenter> presenter_;
    // Shows end through this; a reset in between makes the old ends stale.
    unsigned generation_ = 0;
};

}  // namespace engine
