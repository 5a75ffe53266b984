#pragma once
// Why a request changed nothing. Rules throw a Refusal; the server rolls the
// request's transaction back and still answers the operation's well-formed
// body, with the reason in the reply's header.

#include <stdexcept>
#include <string>

namespace game {

enum class RefusalCode : int {
    BadRequest = 1,        // a field missing, not a number, or out of range
    UnknownAccount = 2,    // no "uid", or no account has it
    UnknownOperation = 3,  // the path names no operation
    BodyTooLarge = 4,
    NotEnough = 10,     // the price or the material is not there
    AlreadyDone = 11,   // a second claim of one thing
    NotAvailable = 12,  // not earned yet, no attempts or purchases left
    NotAllowed = 13,    // not the player's, not a valid target, or locked
    Internal = 20,
};

// The HTTP status that goes with a code; the client reads no status, it is for
// people and tools.
int httpStatusFor(RefusalCode code);

class Refusal : public std::runtime_error {
public:
    Refusal(RefusalCode code, const std::string& why) : std::runtime_error(why), code_(code) {}
    RefusalCode code() const { return code_; }

private:
    RefusalCode code_;
};

// Throws a Refusal unless the condition holds.
inline void require(bool condition, RefusalCode code, const char* why) {
    if (!condition) throw Refusal(code, why);
}

}  // namespace game
