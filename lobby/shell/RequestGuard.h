#pragma once
// Keeps a button that sends a request from sending another while its first
// one is out, so a double tap sends (and spends) once. The request counts as
// out until its reply frees it, or until the account manager is no longer busy
// (a time-out whose dialog only closes never replies), so a button never stays
// dead. Two ways to use it: Send() wraps the completion it hands out, or
// Begin() before sending and End() in the reply.

#include <functional>
#include <memory>

namespace game {

class RequestGuard {
public:
    using Done = std::function<void()>;

    bool InFlight() const;
    // False, and nothing should be sent, while a request is out.
    bool Begin();
    void End() { *out_ = false; }
    // Calls send(done) unless a request is out (false then); hand `done` to the
    // account manager as the completion, and it runs `onReply` after freeing.
    bool Send(const std::function<void(Done done)>& send, Done onReply = {});

private:
    // Shared with the completions, so a reply after the screen is gone touches nothing freed.
    std::shared_ptr<bool> out_ = std::make_shared<bool>(false);
};

}  // namespace game
