#pragma once
// The record a message dispatcher passes from sender to recipient.

#include <any>
#include <string>

namespace game {

class Message {
public:
    virtual ~Message() = default;

    std::string Type;
    std::any Sender;
    std::any Recipient;
    float Delay = 0;
    std::any Data;
    bool IsSent = false;
    bool IsHandled = false;

    // Back to an empty message.
    virtual void Clear() {
        Type.clear();
        Sender.reset();
        Recipient.reset();
        Delay = 0;
        Data.reset();
        IsSent = false;
        IsHandled = false;
    }
};

}  // namespace game
