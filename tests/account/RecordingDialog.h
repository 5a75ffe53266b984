#pragma once
// A server-error dialog that records what it was asked to show.

#include <functional>
#include <string>
#include <vector>

#include "account/IServerErrorDialog.h"

namespace game {

class RecordingDialog : public IServerErrorDialog {
public:
    struct Shown {
        std::string tips;
        int exitType = 0;
        std::function<void()> retry;
    };

    void OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) override {
        shown.push_back({tips, exitType, std::move(actionRetry)});
    }
    // Presses Retry on the latest dialog.
    void Retry() {
        auto retry = shown.back().retry;
        if (retry) retry();
    }

    std::vector<Shown> shown;
};

}  // namespace game
