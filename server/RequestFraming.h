#pragma once
// Finds where one HTTP request ends in the bytes read so far, before anything
// else reads it: the head up to its blank line, then exactly Content-Length
// body bytes. A request without Content-Length has an empty body. The request
// handed on is rebuilt with one plain Content-Length and no Expect, so the
// HTTP layer behind never waits on the network.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

struct FramingLimits {
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxBodyBytes = 16 * 1024;
};

struct FramedRequest {
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    // Complete: the bytes the request took from the buffer, and the request as
    // handed on.
    std::size_t length = 0;
    std::string request;
    // Incomplete: whether the head is in and asks for "100 Continue" first.
    bool headComplete = false;
    bool expectsContinue = false;
    // Refused: the HTTP status, why, and the path (for the refusal's body).
    int status = 0;
    std::string reason;
    std::string path;
};

FramedRequest frameRequest(std::string_view buffered, const FramingLimits& limits);

}  // namespace game
