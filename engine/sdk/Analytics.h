#pragma once
// Stand-in for the analytics SDK: the dependency check, the default app, and
// events with named text parameters. Events go to the event file and the log.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* dependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

class Analytics {
public:
    static constexpr std::string_view kDefaultAppName = "[DEFAULT]";

    static Analytics& instance();

    // Reports the status on the main thread, in a later update pass.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // The app that events are logged under; empty until a check found the
    // dependencies available.
    const std::string& defaultInstance();

    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    // What the stand-in's check reports ("analytics.standin.status", 0 = available).
    void setDependencyStatus(DependencyStatus status) { status_ = status; }
    DependencyStatus dependencyStatus() const { return status_; }
    // Back to a fresh SDK, with the status from the settings.
    void reset();

private:
    Analytics();

    DependencyStatus status_ = DependencyStatus::Available;
    bool resolved_ = false;
    std::string app_;
};

}  // namespace engine
