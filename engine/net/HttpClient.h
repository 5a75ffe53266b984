#pragma once
// HTTP client on libcurl's multi interface. Nothing blocks: send() queues a
// transfer, poll() (called once per frame on the main thread) moves every
// transfer on and runs the completions of those that ended, on the caller's
// thread. Completions may send new requests.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

struct HttpClientOptions {
    // Extra certificate authorities (PEM file) for https; empty uses the system's.
    std::string caFile;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientOptions options = {});
    // Drops outstanding transfers without running their completions.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setOptions(HttpClientOptions options);
    const HttpClientOptions& options() const;

    HttpRequestId send(const HttpRequest& request, Completion completion);
    // Drops a transfer; its completion never runs. False when it already ended.
    bool cancel(HttpRequestId id);
    void poll();
    std::size_t inFlight() const;
    // Sleeps until a transfer has something to do or `max` passed (headless runs).
    void waitForActivity(std::chrono::milliseconds max);

    // "a=1&b=x%20y": each name and value percent-encoded, pairs in order.
    static std::string encodeForm(const HttpFields& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
