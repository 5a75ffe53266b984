#pragma once
// The request layer's error dialog: every failure opens a new server-error
// dialog on top of the current screen.

#include "account/IServerErrorDialog.h"

namespace game {

class ServerTipDialog : public IServerErrorDialog {
public:
    void OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) override;
};

}  // namespace game
