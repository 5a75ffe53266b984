/*
 * Starts an attribution SDK and an analytics SDK once, from awake, and sends named events to both.
 * Attribution starts directly, while the analytics app name arrives later through a callback;
 * Analysis doesn't wait for it.
 */
#include "account/services/AnalysisManager.h"

#include "engine/base/Log.h"
#include "engine/res/Settings.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"

namespace game {

void AnalysisManager::awake() {
    VaskSingleton<AnalysisManager>::awake();
    // Leaves before the SDKs are touched, so a duplicate doesn't start them again.
    if (sceneObject().destroyRequested()) return;  // a second instance
    StartAttribution();
    StartAnalytics();
    engine::SceneManager::dontDestroyOnLoad(sceneObject());
}

void AnalysisManager::StartAttribution() {
    engine::Attribution& attribution = engine::Attribution::instance();
    attribution.initSdk(engine::Settings::instance().getString("attribution.devKey", ""), "", nullptr);
    attribution.setIsDebug(true);
    attribution.startSdk();
}

void AnalysisManager::StartAnalytics() {
    // The dependency check may finish after this object is gone; the reference then skips the
    // write to app_. When the check fails, app_ stays empty.
    engine::Ref<AnalysisManager> self(this);
    engine::Analytics::instance().checkAndFixDependenciesAsync([self](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
            engine::Log::error(std::string("analytics: could not resolve all dependencies: ") +
                               engine::dependencyStatusName(status));
            return;
        }
        const std::string& app = engine::Analytics::instance().defaultInstance();
        if (AnalysisManager* live = self.get()) live->app_ = app;
        engine::Log::info("analytics: default app " + app + " created");
    });
}

void AnalysisManager::Analysis(std::string_view eventName, const AnalysisParams* extraInfos) {
    static const AnalysisParams kNone;
    // Both choices are lvalues of one type, so the parameters aren't copied here, and a null
    // pointer becomes the shared empty list.
    engine::Attribution::instance().sendEvent(eventName, extraInfos ? *extraInfos : kNone);
    std::vector<engine::AnalyticsParameter> parameters;
    if (extraInfos) {
        parameters.reserve(extraInfos->size());
        for (const auto& [key, value] : *extraInfos) parameters.push_back({key, value});
    }
    engine::Analytics::instance().logEvent(eventName, parameters);
}

}  // namespace game
