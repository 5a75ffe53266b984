#pragma once
// The game's side of the analytics and install-attribution SDKs: starts both,
// and forwards named events with text parameters to both.
//
// Values of the object: attribution.devKey (engine setting; none built in).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/VaskSingleton.h"

namespace game {

// An event's parameters, key and text value, in the order added.
using AnalysisParams = std::vector<std::pair<std::string, std::string>>;

class AnalysisManager : public VaskSingleton<AnalysisManager> {
public:
    // Sends one event to both SDKs; extraInfos may be null (no parameters).
    void Analysis(std::string_view eventName, const AnalysisParams* extraInfos);
    void Analysis(std::string_view eventName, const AnalysisParams& extraInfos) { Analysis(eventName, &extraInfos); }

    // The analytics SDK's app once its dependencies were found; empty before.
    const std::string& App() const { return app_; }

protected:
    void awake() override;

private:
    void StartAttribution();
    void StartAnalytics();

    std::string app_;
};

}  // namespace game
