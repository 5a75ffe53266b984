#pragma once
// The server-error dialog while the game starts: the same dialog, but Exit
// always quits. A dialog that only closed would leave the player on a start-up
// screen with nothing left to do.

#include <memory>

#include "account/IServerErrorDialog.h"

namespace game {

class QuitOnExitDialog : public IServerErrorDialog {
public:
    explicit QuitOnExitDialog(std::shared_ptr<IServerErrorDialog> dialog) : dialog_(std::move(dialog)) {}

    void OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) override;

private:
    std::shared_ptr<IServerErrorDialog> dialog_;
};

}  // namespace game
