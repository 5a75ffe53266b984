/*
 * Plays out the life of banners and full-screen ads locally: requests change a state kept per ad
 * unit, and the answers are posted to SdkDispatcher, so handlers run in a later pass and not
 * inside the caller's own call. A full-screen unit goes from Idle through Loading, Ready and
 * Showing back to Idle; rewarded ads and interstitials share that code, with Kind choosing the
 * state map and the event set. Posted callbacks carry the generation_ they were made under and do
 * nothing once reset() has changed it. A load succeeds only if initialize() has taken effect by
 * the time it ends.
 */
#include "engine/sdk/AdMediation.h"

#include "engine/base/Log.h"
#include "engine/res/Settings.h"
#include "engine/sdk/SdkDispatcher.h"

namespace engine {
namespace {

constexpr const char* kRewardLabel = "reward";
constexpr int kRewardAmount = 1;

// Matching is exact, so "Applies" with a capital gets the warning and DoesNotApply.
ConsentDialogState consentFromText(const std::string& text) {
    if (text == "applies") return ConsentDialogState::Applies;
    if (text == "unknown") return ConsentDialogState::Unknown;
    if (text != "doesNotApply") Log::warning("ads: unknown consent state \"" + text + "\", taking doesNotApply");
    return ConsentDialogState::DoesNotApply;
}

}  // namespace

AdStandInOptions AdStandInOptions::fromSettings() {
    const Settings& settings = Settings::instance();
    AdStandInOptions options;
    // A negative time counts as 0, and milliseconds become seconds for the dispatcher: 500 gives
    // 0.5, -20 gives 0.
    const int loadMs = settings.getInt("ads.standin.loadMs", kDefaultLoadMs);
    options.loadSeconds = static_cast<float>(loadMs < 0 ? 0 : loadMs) / 1000.0f;
    options.fill = settings.getBool("ads.standin.fill", options.fill);
    options.grantHeadless = settings.getBool("ads.standin.grant", options.grantHeadless);
    options.consent = consentFromText(settings.getString("ads.standin.consent", "doesNotApply"));
    return options;
}

AdMediation& AdMediation::instance() {
    static AdMediation mediation;
    return mediation;
}

// Settings are read when the first instance() call builds the object; later changes to them are
// not seen until reset() builds a new one.
AdMediation::AdMediation() : options_(AdStandInOptions::fromSettings()) {}

void AdMediation::reset() {
    // Assigning a fresh object puts generation_ back to 0, which would let callbacks posted at
    // generation 0 pass their check again. The next number is therefore saved first and restored
    // after: a load posted at 0 then finds 1 and drops out. The object keeps its address, so the
    // pointer those callbacks hold stays valid.
    const unsigned generation = generation_ + 1;
    *this = AdMediation();
    generation_ = generation;
}

void AdMediation::setInitializedHandler(std::function<void(const SdkConfiguration&)> handler) {
    initializedHandler_ = std::move(handler);
}

void AdMediation::initialize() {
    const unsigned generation = generation_;
    SdkDispatcher::instance().post(0, [this, generation] {
        if (generation != generation_) return;
        // Set before the handler runs, so the handler already sees isInitialized() return true.
        initialized_ = true;
        if (initializedHandler_) initializedHandler_(SdkConfiguration{options_.consent});
    });
}

AdInfo AdMediation::infoFor(const std::string& unit) const { return AdInfo{unit, kNetworkName, 0}; }

void AdMediation::createBanner(const std::string& unit, BannerPosition, Color) {
    // Creating a unit again starts it over, neither loaded nor shown.
    banners_[unit] = Banner{};
    const unsigned generation = generation_;
    SdkDispatcher::instance().post(options_.loadSeconds, [this, generation, unit] {
        if (generation != generation_ || !banners_.contains(unit)) return;
        if (!initialized_ || !options_.fill) {
            if (bannerEvents_.onLoadFailed)
                bannerEvents_.onLoadFailed(unit, AdError{initialized_ ? kErrorNoFill : kErrorNotInitialised,
                                                         initialized_ ? "No fill" : "SDK not initialised", "", ""});
            return;
        }
        banners_[unit].loaded = true;
        if (bannerEvents_.onLoaded) bannerEvents_.onLoaded(unit, infoFor(unit));
    });
}

void AdMediation::showBanner(const std::string& unit) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.shown = true;
}

void AdMediation::hideBanner(const std::string& unit) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.shown = false;
}

// showBanner() may come before the load ends: the wish is kept in shown, and this turns true once
// loaded does too. After a failed load it stays false, as it does for a unit that was not created.
bool AdMediation::isBannerShown(const std::string& unit) const {
    const auto it = banners_.find(unit);
    return it != banners_.end() && it->second.shown && it->second.loaded;
}

void AdMediation::loadRewardedAd(const std::string& unit) { load(Kind::Rewarded, unit); }
bool AdMediation::isRewardedAdReady(const std::string& unit) const { return isReady(Kind::Rewarded, unit); }
void AdMediation::showRewardedAd(const std::string& unit) { show(Kind::Rewarded, unit); }
void AdMediation::loadInterstitial(const std::string& unit) { load(Kind::Interstitial, unit); }
bool AdMediation::isInterstitialReady(const std::string& unit) const { return isReady(Kind::Interstitial, unit); }
void AdMediation::showInterstitial(const std::string& unit) { show(Kind::Interstitial, unit); }

bool AdMediation::isReady(Kind kind, const std::string& unit) const {
    const auto& map = states(kind);
    const auto it = map.find(unit);
    return it != map.end() && it->second == AdState::Ready;
}

void AdMediation::load(Kind kind, const std::string& unit) {
    // An unseen unit is added with the enum's zero value, Idle, so its first load passes the check
    // below. Loading, Ready and Showing all turn the request away.
    AdState& state = states(kind)[unit];
    if (state != AdState::Idle) return;
    state = AdState::Loading;
    const unsigned generation = generation_;
    // Only the delay is fixed here; fill and initialisation are looked at when the load ends. With
    // 500 ms, a load requested just before initialize() can still succeed.
    SdkDispatcher::instance().post(options_.loadSeconds, [this, generation, kind, unit] {
        if (generation == generation_) finishLoad(kind, unit);
    });
}

void AdMediation::finishLoad(Kind kind, const std::string& unit) {
    AdState& state = states(kind)[unit];
    const bool loaded = initialized_ && options_.fill;
    // The state settles before the handlers run, so onLoaded may show the ad at once and
    // onLoadFailed may ask for another load.
    state = loaded ? AdState::Ready : AdState::Idle;
    if (loaded) {
        if (auto& onLoaded = events(kind).onLoaded) onLoaded(unit, infoFor(unit));
        return;
    }
    const AdError error{initialized_ ? kErrorNoFill : kErrorNotInitialised,
                        initialized_ ? "No fill" : "SDK not initialised", "Local stand-in waterfall", "none"};
    if (auto& onFailed = events(kind).onLoadFailed) onFailed(unit, error);
}

void AdMediation::show(Kind kind, const std::string& unit) {
    const unsigned generation = generation_;
    if (!isReady(kind, unit)) {
        SdkDispatcher::instance().post(0, [this, generation, kind, unit] {
            if (generation != generation_) return;
            const AdError error{kErrorNotReady, "Ad not ready", "", ""};
            if (auto& onFailed = events(kind).onDisplayFailed) onFailed(unit, error, infoFor(unit));
        });
        return;
    }
    // Leaving Ready now, not in the callback, means a second show in the same pass gets
    // onDisplayFailed instead of a second display.
    states(kind)[unit] = AdState::Showing;
    SdkDispatcher::instance().post(0, [this, generation, kind, unit] {
        if (generation != generation_) return;
        if (auto& onDisplayed = events(kind).onDisplayed) onDisplayed(unit, infoFor(unit));
        // The presenter may hold on to this while the ad is up, so it carries copies of the unit
        // and generation, not references.
        auto done = [this, generation, kind, unit](bool watched) {
            // The end comes back as an event of its own, like every SDK callback.
            SdkDispatcher::instance().post(0, [this, generation, kind, unit, watched] {
                if (generation == generation_) finishShow(kind, unit, watched);
            });
        };
        if (presenter_)
            presenter_->present(unit, kind == Kind::Rewarded, std::move(done));
        else
            presentHeadless(std::move(done));
    });
}

// Calls done before returning; since done only posts, onHidden still comes in a later pass than
// onDisplayed.
void AdMediation::presentHeadless(std::function<void(bool)> done) const { done(options_.grantHeadless); }

void AdMediation::finishShow(Kind kind, const std::string& unit, bool watched) {
    AdState& state = states(kind)[unit];
    if (state != AdState::Showing) return;  // a second end of the same show
    // Back to Idle ahead of the handlers, so that onHidden can load the next ad; load() ignores a
    // unit that is still Showing.
    state = AdState::Idle;
    const AdInfo info = infoFor(unit);
    // A skipped rewarded ad, like an interstitial, goes straight to onHidden.
    if (kind == Kind::Rewarded && watched) {
        if (rewardedEvents_.onRewardReceived)
            rewardedEvents_.onRewardReceived(unit, AdReward{kRewardLabel, kRewardAmount}, info);
        if (rewardedEvents_.onRevenuePaid) rewardedEvents_.onRevenuePaid(unit, info);
    }
    if (auto& onHidden = events(kind).onHidden) onHidden(unit, info);
}

}  // namespace engine
