#pragma once
// One HTTP exchange as the client sees it: what to send and how it ended.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Name/value pairs kept in insertion order (form fields go out in this order).
using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Post;
    std::string url;
    // POST only: sent as application/x-www-form-urlencoded, UTF-8, in order.
    HttpFields fields;
    HttpFields headers;
    std::chrono::milliseconds connectTimeout{2000};
    // Whole exchange; zero means no limit.
    std::chrono::milliseconds totalTimeout{0};
};

enum class HttpState {
    Finished,            // an answer arrived, whatever its status code
    Error,               // transport failure: refused, reset, TLS, DNS, ...
    ConnectionTimedOut,  // no connection within the connect time-out
    TimedOut,            // connected, but the whole exchange ran out of time
};

const char* httpStateName(HttpState state);

struct HttpResponse {
    HttpState state = HttpState::Error;
    long status = 0;    // HTTP status code when Finished
    std::string body;   // reply text when Finished
    std::string error;  // transport error text otherwise
};

using HttpRequestId = std::uint64_t;

}  // namespace engine
