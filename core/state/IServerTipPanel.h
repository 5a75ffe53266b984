#pragma once
// The server-error dialog's behaviour as UIConst::ShowServerTip opens it on a
// new copy of the template "UI/ServerTipPanel".

#include <functional>
#include <string>

namespace game {

class IServerTipPanel {
public:
    virtual ~IServerTipPanel() = default;
    // Shows `tips` with Retry (actionRetry, may be empty, then close) and Exit
    // (exit type 1: close; any other: quit the game), and pauses the game.
    virtual void OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) = 0;
};

}  // namespace game
