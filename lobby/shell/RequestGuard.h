#pragma once
// Keeps a button that sends a request from sending another while its first
// one is out: a second tap meanwhile does nothing. The request counts as out
// until its completion runs, or until the account manager is no longer busy
// (a time-out whose dialog only closes never completes).

#include <functional>
#include <memory>

namespace game {

class RequestGuard {
public:
    using Done = std::function<void()>;

    bool InFlight() const;
    // Calls send(done) unless a request is out (false then); hand `done` to the
    // account manager as the completion, and it runs `onReply` before clearing.
    bool Send(const std::function<void(Done done)>& send, Done onReply = {});

private:
    std::shared_ptr<bool> out_ = std::make_shared<bool>(false);
};

}  // namespace game
