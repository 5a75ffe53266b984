/*
 * Answers the dependency check from a configured status and turns events into JSON for the event
 * file. The check is posted to SdkDispatcher, and its result in resolved_ decides whether
 * defaultInstance() names an app. logEvent() depends on neither and writes at once.
 */
#include "engine/sdk/Analytics.h"

#include "engine/base/Log.h"
#include "engine/res/Settings.h"
#include "engine/sdk/EventFile.h"
#include "engine/sdk/SdkDispatcher.h"

namespace engine {
namespace {

constexpr const char* kService = "analytics";

// The enumerators run from 0 to 7 without gaps and UnavailableOther is the last, so the range
// check makes the cast valid; -1 or 8 gives Available.
DependencyStatus statusFromSettings() {
    const int value = Settings::instance().getInt("analytics.standin.status", 0);
    if (value < 0 || value > static_cast<int>(DependencyStatus::UnavailableOther)) return DependencyStatus::Available;
    return static_cast<DependencyStatus>(value);
}

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

Analytics& Analytics::instance() {
    static Analytics analytics;
    return analytics;
}

Analytics::Analytics() : status_(statusFromSettings()) {}

void Analytics::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    SdkDispatcher::instance().post(0, [this, continuation = std::move(continuation)] {
        // status_ is read when the callback runs, so a setDependencyStatus() made before that pass
        // still counts. resolved_ is set first so that the continuation can already ask for
        // defaultInstance().
        resolved_ = status_ == DependencyStatus::Available;
        if (continuation) continuation(status_);
    });
}

const std::string& Analytics::defaultInstance() {
    // Once filled, the name stays until reset(), even if a later check fails.
    if (resolved_ && app_.empty()) app_ = kDefaultAppName;
    return app_;
}

void Analytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    // An array of name and value pairs keeps the order and any repeated names, which an object
    // keyed by name would not.
    for (const AnalyticsParameter& p : parameters) params.push_back({{"name", p.name}, {"value", p.value}});
    EventFile::instance().append(kService, {{"event", std::string(name)}, {"params", std::move(params)}});
}

void Analytics::reset() {
    status_ = statusFromSettings();
    resolved_ = false;
    app_.clear();
}

}  // namespace engine
