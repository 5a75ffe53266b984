#pragma once
// The server's connections, in front of the HTTP library: one thread waits on
// every connection at once and reads each request whole, within a bound on
// its total time; only then does a worker thread answer it. A slow or silent
// client holds no worker, so it cannot keep others from being answered.
// Requests the framing refuses, and those not read in time, are answered here
// and their connection closed.

#include "server/RequestFraming.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace game {

struct FrontEndLimits {
    FramingLimits framing;
    // From a request's first byte to its last.
    std::chrono::milliseconds requestTimeout{10000};
    // How long a kept-alive connection may wait for its next request.
    std::chrono::milliseconds keepAliveTimeout{5000};
    int workers = 16;
    std::size_t maxRequestsPerConnection = 1000;
    std::size_t maxConnections = 512;
};

// A refusal's answer: the body, its content type and the reason header.
struct FrontEndRefusal {
    std::string body;
    std::string contentType;
    std::string reasonHeader;
    std::string reason;
};

class HttpFrontEnd : public httplib::Server {
public:
    using Refuser = std::function<FrontEndRefusal(int status, std::string_view path, const std::string& why)>;

    HttpFrontEnd(FrontEndLimits limits, Refuser refuser);
    ~HttpFrontEnd() override;

    // Ends the listening (as stop()), then every connection and worker.
    void shutdown();

    // The answer to the bytes a client sends, as the connection would give it,
    // without a socket: for tests and fuzzing.
    std::string answer(std::string_view received);

private:
    struct Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;

    bool process_and_close_socket(socket_t sock) override;

    void pollLoop();
    void admit(const ConnectionPtr& c);
    void wake();
    bool readFrom(const ConnectionPtr& c);
    bool frame(const ConnectionPtr& c);
    void dispatch(const ConnectionPtr& c, std::string request);
    void serve(const ConnectionPtr& c, const std::string& request);
    bool expire(const ConnectionPtr& c);
    bool answerLast(const ConnectionPtr& c, int status, std::string_view path, const std::string& why);
    std::string refusalText(int status, std::string_view path, const std::string& why) const;
    void close(const ConnectionPtr& c);

    FrontEndLimits limits_;
    Refuser refuser_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> open_{0};
    int wakePipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<ConnectionPtr> handedIn_;
    std::unique_ptr<httplib::ThreadPool> workers_;
    std::thread poller_;
};

}  // namespace game
