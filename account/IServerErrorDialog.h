#pragma once
// The server-error dialog as the account layer sees it. The dialog stops the
// game's time while open; Exit closes it (exit type 1) or quits the game (any
// other type); Retry runs the retry action, when there is one, and closes it.

#include <functional>
#include <string>

namespace game {

inline constexpr const char* kRequestNetworkError = "Request network error";
inline constexpr const char* kConnectionTimedOut = "Connection to the server timed out";

// Exit types of the dialog.
inline constexpr int kExitCloses = 1;
inline constexpr int kExitQuits = 2;

class IServerErrorDialog {
public:
    virtual ~IServerErrorDialog() = default;
    virtual void OpenPanel(const std::string& tips, int exitType, std::function<void()> actionRetry) = 0;
};

}  // namespace game
